/*
 * Eases distance and pitch from their values at the start towards the fields, turns the yaw at a
 * steady rate, and puts the object that far behind its own forward axis, so that the target lies
 * straight ahead.
 */
#include "platform/render/orbit_view.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(OrbitView);

void OrbitView::Describe(Type<OrbitView>& type) {
    DESCRIBE_FIELDS(target, distance, pitch, degreesPerSecond, approachRate);
}

void OrbitView::OnAfterFrame() {
    if (!target) return;
    if (!std::exchange(_hasSetOut, true)) {
        const Vec3 toTarget = target->Position() - Object().Position();
        const Vec3 angles = math::ToEuler(math::LookRotation(toTarget));
        _distance = math::Length(toTarget);
        _pitch = angles.x;
        _yaw = angles.y;
    }
    _distance = math::Lerp(_distance, distance, time::Delta() * approachRate);
    _pitch = math::LerpAngle(_pitch, pitch, time::Delta() * approachRate);
    _yaw += degreesPerSecond * time::Delta();

    // The rotation has to be set first, as Forward() below depends on it.
    Object().SetEuler({_pitch, _yaw, 0});
    Object().SetPosition(target->Position() - Object().Forward() * _distance);
}

}  // namespace vantorra
