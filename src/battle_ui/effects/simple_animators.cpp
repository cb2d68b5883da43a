/*
 * Registers four components that turn or move their object, lists their editable fields, and holds
 * the wave step of SinusMovement.
 */
#include "battle_ui/effects/simple_animators.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(Rotate);
REGISTER_COMPONENT(RotateOverTime);
REGISTER_COMPONENT(Turnable);
REGISTER_COMPONENT(SinusMovement);

void Rotate::Describe(Type<Rotate>& type) {
    DESCRIBE_FIELDS(RotateAngle, RotateSpeed);
}

void RotateOverTime::Describe(Type<RotateOverTime>& type) {
    DESCRIBE_FIELDS(angleX, angleY, angleZ);
}

void Turnable::Describe(Type<Turnable>& type) {
    DESCRIBE_FIELDS(vec);
}

void SinusMovement::Describe(Type<SinusMovement>& type) {
    DESCRIBE_FIELDS(Speed, Force, RotateForce, Rotate);
}

void SinusMovement::OnAfterFrame() {
    // The waves are added to the position reached so far and no frame time enters, so Force is a
    // distance per frame. At phase 0 only y moves, because it alone uses the cosine.
    const Vec3 phase = Speed * time::Now();
    const Vec3 waves(std::sin(phase.x), std::cos(phase.y), std::sin(phase.z));
    Object().SetPosition(Object().Position() + waves * Force);
    if (Rotate) Object().Rotate(waves * RotateForce);
}

}  // namespace vantorra
