#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace vantorra::physics {
struct Motion;

// Lets an object fall, tumble and bounce, for debris. It rolls as a ball, strikes the solid colliders of objects that
// are no bodies, and tells its object's components of each with OnCollisionEnter. While kinematic it is only carried.
class Body final : public Component {
public:
    float mass = 1;
    float radius = 0.5F;
    float drag = 0;
    float angularDrag = 0.05F;
    float bounce = 0.2F;
    // A multiple of the scene's gravity.
    float gravityScale = 1;
    bool isKinematic = false;
    bool freezeRotation = false;

    Body();
    ~Body() override;

    Vec3 Velocity() const { return _velocity; }
    void SetVelocity(Vec3 velocity) { _velocity = velocity; }
    // Radians a second about each world axis.
    Vec3 Spin() const { return _spin; }

    // Forces and torques act for the length of one physics step.
    void AddForce(Vec3 force);
    void AddTorque(Vec3 torque);
    void AddLocalForce(Vec3 force) { AddForce(Object().DirectionToWorld(force)); }
    void AddLocalTorque(Vec3 torque) { AddTorque(Object().DirectionToWorld(torque)); }

    static void Describe(Type<Body>& type);

private:
    friend class Space;

    void OnEnable() override;
    void OnDisable() override;

    Vec3 _velocity;
    Vec3 _spin;
    std::unique_ptr<Motion> _motion;
};

}  // namespace vantorra::physics
