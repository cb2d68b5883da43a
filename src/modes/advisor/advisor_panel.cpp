/*
 * OnEnable starts the Chime routine, which waits half a second and then plays openSound at the
 * camera, at the volume fixed here.
 */
#include "modes/advisor/advisor_panel.h"

#include "battle_ui/audio/audio_sys.h"
#include "platform/audio/sound.h"
#include "platform/scene/type.h"
#include "platform/ui/text.h"

namespace vantorra {
namespace {

constexpr float kChimeDelay = 0.5F;
constexpr float kChimeVolume = 0.5F;

}  // namespace

REGISTER_COMPONENT(AdvisorUIPanel);

void AdvisorUIPanel::Describe(Type<AdvisorUIPanel>& type) {
    DESCRIBE_FIELDS(text, openSound);
}

Routine AdvisorUIPanel::Chime() {
    co_await Seconds(kChimeDelay);
    PlayAtCamera(openSound, kChimeVolume);
}

}  // namespace vantorra
