#include "vehicles/model/aimed_mount.h"

#include "platform/scene/type.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

REGISTER_COMPONENT(AimedMount);

void AimedMount::Describe(Type<AimedMount>& type) {
    // After the vehicle has moved, and before the weapons fire.
    type.Order(VehShip::kFrameOrder + 2);
    DESCRIBE_FIELDS(fixedPart);
}

void AimedMount::OnStart() {
    _vehicle = Object().GetInParents<VehShip>();
    // Only the pilot's own model tilts.
    SetEnabled(_vehicle && _vehicle->_isGlobalPlayer && !_vehicle->isHangar);
}

void AimedMount::OnFrame() {
    Object().SetRotation(_vehicle->Object().Rotation());
    if (fixedPart) fixedPart->SetLocalRotation(math::Inverse(Object().LocalRotation()));
}

}  // namespace vantorra
