/*
 * Turns forces and torques into changes of velocity and spin, and keeps the body registered with
 * Space while it is enabled. A kinematic body ignores both.
 */
#include "platform/physics/body.h"

#include "platform/physics/space.h"
#include "platform/scene/type.h"

namespace vantorra::physics {
namespace {

// In radians a second. Anything faster reads as flicker.
constexpr float kMaxSpin = 7;
// A solid ball's inertia is 2/5 of mass times squared radius.
constexpr float kBallInertia = 0.4F;

}  // namespace

REGISTER_COMPONENT(Body);

Body::Body() = default;
Body::~Body() = default;

void Body::Describe(Type<Body>& type) {
    DESCRIBE_FIELDS(mass, radius, drag, angularDrag, bounce, gravityScale, isKinematic);
    DESCRIBE_PROPERTIES(Velocity);
}

void Body::AddForce(Vec3 force) {
    if (!isKinematic) _velocity += force * (time::kPhysicsStep / mass);
}

// Mass and radius must not be zero. A mass of 1 and radius of 0.5 give an inertia of 0.1.
void Body::AddTorque(Vec3 torque) {
    if (isKinematic) return;
    const float inertia = kBallInertia * mass * radius * radius;
    _spin = math::ClampLength(_spin + torque * (time::kPhysicsStep / inertia), kMaxSpin);
}

void Body::OnEnable() {
    Space::Get().Add(*this);
}

void Body::OnDisable() {
    Space::Get().Remove(*this);
}

}  // namespace vantorra::physics
