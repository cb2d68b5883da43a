#pragma once

#include <optional>

#include "platform/nav/surface.h"

namespace vantorra::nav {

// Moves its object over the nearest surface of its medium. It always goes where its nose points, and slows down to
// turn. Disable it to move the object by hand: it takes hold of the surface again when it is enabled.
class Agent : public Component {
public:
    Medium medium = Medium::Ground;
    float speed = 10;
    float acceleration = 8;
    // Degrees a second.
    float turnSpeed = 60;
    float stoppingDistance = 0;
    // Agents of one medium steer clear of each other within the sum of their radii.
    float radius = 6;

    // Heads for the nearest reachable place. Cheap enough to call every frame.
    void SetDestination(Vec3 destination) { _destination = destination; }
    Vec3 Velocity() const { return _velocity; }

    static void Describe(Type<Agent>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    bool TakeHoldOfSurface();
    void PlanIfDue();
    float RoomAhead() const;
    Vec3 Avoidance() const;
    void Steer();
    void Advance();

    Ref<Surface> _surface;
    List<Vec3> _corners;
    std::optional<Vec3> _destination;
    Vec3 _velocity;
    float _currentSpeed = 0;
    float _planAge = 0;
    float _travelled = 0;
    bool _hasPlan = false;
};

}  // namespace vantorra::nav
