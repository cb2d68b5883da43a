/*
 * Puts the name in the text feed whoever the user is, even null, while the sound needs a user with
 * `_isGlobalPlayer`; without a feed the name is dropped.
 */
#include "vehicles/abilities/announcement.h"

#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/older/text_feed.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

void AnnounceUse(Ref<VehShip> user, const std::string& name, const Asset<Sound>& sound) {
    constexpr float kVolume = 0.3F;
    constexpr float kSeconds = 2;
    if (user && user->_isGlobalPlayer) PlayAtCamera(sound, kVolume);
    if (GUIText_Watcher::instance) GUIText_Watcher::instance->AddString(name, kSeconds, 1, 1, 1, 1);
}

}  // namespace vantorra
