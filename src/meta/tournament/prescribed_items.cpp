#include "meta/tournament/prescribed_items.h"

#include "net/custom_properties.h"
#include "profile/customizer/customizer.h"

namespace vantorra {

void EquipPrescribedItems(const ValueTable& roomProperties) {
    if (!roomProperties.Get(room_keys::kTournament).BoolOr(false)) return;
    for (const char* key : {room_keys::kAircraft, room_keys::kGuns, room_keys::kMissiles}) {
        const std::string id = roomProperties.Get(key).TextOr("");
        // An empty text prescribes nothing: the quick search's rooms carry the keys without items.
        if (!id.empty()) KS_Customizer::instance->LendItemByDBX(id);
    }
}

}  // namespace vantorra
