#include "meta/tournament/prescribed_items.h"

#include "net/custom_properties.h"
#include "profile/customizer/customizer.h"

namespace vantorra {

void EquipPrescribedItems(const ValueTable& roomProperties) {
    if (!roomProperties.Get(room_keys::kTournament).BoolOr(false)) return;
    for (const char* key : {room_keys::kAircraft, room_keys::kGuns, room_keys::kMissiles}) {
        KS_Customizer::instance->UseItemByDBX(roomProperties.Get(key).TextOr(""), "", true, true, false);
    }
}

}  // namespace vantorra
