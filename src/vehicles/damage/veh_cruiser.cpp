/*
 * Places a copy of the death effect at the object's own position and rotation when Death is
 * called, if one is set.
 */
#include "vehicles/damage/veh_cruiser.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(VehCruiser);

void VehCruiser::Describe(Type<VehCruiser>& type) {
    DESCRIBE_FIELDS(_effectDeath);
    DESCRIBE_OPERATIONS(Death);
}

void VehCruiser::Death() {
    if (_effectDeath) Instantiate(_effectDeath, Object().Position(), Object().Rotation());
}

}  // namespace vantorra
