/*
 * Moves an agent over a surface's mesh towards its destination. Each frame it makes sure of a
 * surface of its own medium, renews the route if that is due, then turns and sets its speed in
 * Steer and moves in Advance, which relies on the heading and speed just set. Enabled agents share
 * one list, through which they push each other apart.
 */
#include "platform/nav/agent.h"

#include "platform/nav/route_mesh.h"
#include "platform/scene/type.h"

namespace vantorra::nav {
namespace {

constexpr float kReplanPeriod = 0.5F;
// A corner counts as reached from this far off, measured on the ground.
constexpr float kCornerReach = 3;
// The share of its speed that an agent keeps in the sharpest turn.
constexpr float kTurningSpeedShare = 0.15F;

List<Agent*>& LiveAgents() {
    static List<Agent*> agents;
    return agents;
}

Vec3 Flat(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

}  // namespace

REGISTER_COMPONENT(Agent);

void Agent::Describe(Type<Agent>& type) {
    DESCRIBE_FIELDS(medium, speed, acceleration, turnSpeed, stoppingDistance, radius);
    DESCRIBE_PROPERTIES(_currentSpeed, _travelled);
}

void Agent::OnEnable() {
    LiveAgents().Add(this);
    // Makes the next frame look for the nearest surface again, as the agent may have been moved
    // meanwhile.
    _surface = nullptr;
}

void Agent::OnDisable() {
    LiveAgents().Remove(this);
    _corners.clear();
    _hasPlan = false;
    _velocity = math::kZero;
    _currentSpeed = 0;
}

void Agent::OnFrame() {
    // Advance divides by the frame time, so a frame without time must stop here.
    if (time::Delta() <= 0 || (!_surface && !TakeHoldOfSurface())) return;
    PlanIfDue();
    Steer();
    Advance();
}

bool Agent::TakeHoldOfSurface() {
    const Vec3 position = Object().Position();
    for (const Ref<Surface>& surface : FindAll<Surface>()) {
        const bool isNearer = !_surface || surface->DistanceTo(position) < _surface->DistanceTo(position);
        if (surface->medium == medium && isNearer) _surface = surface;
    }
    if (!_surface) return false;
    Object().SetPosition(_surface->GetMesh().Nearest(position).value_or(position));
    return true;
}

// A destination that moves, or a shove from a neighbour, is caught up with at the next plan.
void Agent::PlanIfDue() {
    _planAge += time::Delta();
    if (!_destination || (_hasPlan && _planAge < kReplanPeriod)) return;
    _corners = _surface->GetMesh().FindRoute(Object().Position(), *_destination);
    _hasPlan = true;
    _planAge = 0;
}

// How far it may still go: to the end of its route, or until the destination is within the stopping distance.
float Agent::RoomAhead() const {
    if (_corners.empty()) return 0;
    float route = 0;
    Vec3 from = Object().Position();
    for (const Vec3& corner : _corners) {
        route += math::Length(Flat(corner - from));
        from = corner;
    }
    // With 10 of route ending 1 short of the destination and a stopping distance of 4, the room is
    // min(10, 7) = 7. Inside the stopping distance it turns negative, and Steer brakes.
    return std::min(route, route + math::Length(Flat(*_destination - from)) - stoppingDistance);
}

// Away from the neighbours, at full speed where two overlap wholly.
Vec3 Agent::Avoidance() const {
    Vec3 push;
    for (const Agent* other : LiveAgents()) {
        if (other == this || other->medium != medium) continue;
        const Vec3 away = Flat(Object().Position() - other->Object().Position());
        const float overlap = 1 - math::Length(away) / (radius + other->radius);
        // Two agents on the same spot have no direction apart, so their ids send them to opposite
        // sides.
        const Vec3 aside = Id() < other->Id() ? math::kRight : -math::kRight;
        if (overlap > 0) push += (away == math::kZero ? aside : math::Normalize(away)) * overlap;
    }
    return math::ClampLength(push, 1) * speed;
}

void Agent::Steer() {
    const Vec3 position = Object().Position();
    while (!_corners.empty() && math::Length(Flat(_corners.front() - position)) < kCornerReach) {
        _corners.RemoveAt(0);
    }

    float wantedSpeed = 0;
    const float room = RoomAhead();
    if (room > 0) {
        const Vec3 heading = math::Normalize(Flat(_corners.front() - position));
        Object().SetRotation(
            math::RotateTowards(Object().Rotation(), math::LookRotation(heading), turnSpeed * time::Delta()));
        // The lower bound keeps an agent that faces away moving slowly while it turns.
        const float alignment = math::Clamp(math::Dot(Object().Forward(), heading), kTurningSpeedShare, 1);
        // The root is the highest speed that can still be braked to zero in the room left:
        // acceleration 2 and room 9 allow 6.
        wantedSpeed = std::min(speed * alignment, std::sqrt(2 * acceleration * room));
    }
    _currentSpeed = math::MoveTowards(_currentSpeed, wantedSpeed, acceleration * time::Delta());
}

void Agent::Advance() {
    const Vec3 position = Object().Position();
    const Vec3 step = (Flat(Object().Forward()) * _currentSpeed + Avoidance()) * time::Delta();
    const Vec3 reached = step == math::kZero ? position : _surface->GetMesh().Slide(position, position + step);
    // Taken from the distance really covered, so it drops when the mesh's edge holds the agent
    // back.
    _velocity = (reached - position) / time::Delta();
    _travelled += math::Distance(position, reached);
    Object().SetPosition(reached);
}

}  // namespace vantorra::nav
