/*
 * Orbits a spectator camera around one vehicle and steps through the others. OnFrame rebuilds the
 * vehicle list from the game mode's targets even while the camera is off, because
 * CanEnableKillCamera is asked before it is switched on. StepCandidates picks from that list and
 * SetPlayerTarget stores the choice. OnAfterFrame then reads the input, limits the angles, and
 * places the camera behind the target or in front of an obstacle.
 */
#include "battle_ui/cameras/observer_kill_camera.h"

#include "battle_ui/cameras/orbit_cameras.h"
#include "modes/game_mode.h"
#include "platform/base/application.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/scene/type.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kZoomPerPinchedPixel = -0.2F;
// The obstacle check aims below the camera, so that it stops short of the ground.
constexpr Vec3 kGroundClearance{0, -0.9F, 0};

}  // namespace

REGISTER_COMPONENT(ObserverKillCameraBehaviour);

void ObserverKillCameraBehaviour::Describe(Type<ObserverKillCameraBehaviour>& type) {
    type.Base<ObserverCamera>();
    DESCRIBE_FIELDS(target, distance, xSpeed, ySpeed, yMinLimit, yMaxLimit, xMinLimit, xMaxLimit);
    DESCRIBE_FIELDS(distanceMin, distanceMax, offset, IgnoreLayers);
    DESCRIBE_OPERATIONS(NextPlayerTarget, PrevPlayerTarget);
}

Ref<VehShip> ObserverKillCameraBehaviour::GetNextObserverPlayer(bool calculateNextCamera) {
    // A step of 0 asks for the present candidate without moving on, which is how
    // CanEnableKillCamera tests for one.
    return StepCandidates(calculateNextCamera ? 1 : 0);
}

void ObserverKillCameraBehaviour::NextPlayerTarget() {
    // With no candidate left, the present target stays.
    if (const Ref<VehShip> next = StepCandidates(1)) SetPlayerTarget(next);
}

void ObserverKillCameraBehaviour::PrevPlayerTarget() {
    if (const Ref<VehShip> previous = StepCandidates(-1)) SetPlayerTarget(previous);
}

void ObserverKillCameraBehaviour::SetPlayerTarget(Ref<VehShip> player) {
    // target and the vehicle reference change together: OnAfterFrame follows the one, OnFrame
    // checks the other.
    target = player ? &player->Object() : nullptr;
    _currentPlayerTarger = player;
}

bool ObserverKillCameraBehaviour::CanEnableKillCamera() {
    return static_cast<bool>(GetNextObserverPlayer(false));
}

Ref<VehShip> ObserverKillCameraBehaviour::StepCandidates(int step) {
    // Filtered in a copy, so that _allPlayersList keeps its full content.
    List<Ref<VehShip>> candidates = _allPlayersList;
    candidates.RemoveIf([](const Ref<VehShip>& vehicle) { return !vehicle || vehicle->_isGlobalPlayer; });
    if (candidates.empty()) return {};

    _currentPlayerIndex += step;
    // Wraps both ways: of three candidates, 2 + 1 leads to 0 and 0 - 1 to 2. It also catches an
    // index left too high after the list has shrunk, even with a step of 0.
    if (!candidates.HasIndex(_currentPlayerIndex)) _currentPlayerIndex = step < 0 ? candidates.Count() - 1 : 0;
    log::Info("Observe kill camera on player: " + candidates[_currentPlayerIndex]->Object().Name());
    return candidates[_currentPlayerIndex];
}

void ObserverKillCameraBehaviour::OnStart() {
    ObserverCamera::OnStart();
    // The names cross over: x is the turn around the vertical axis, Euler's y, and y is the tilt.
    // OnAfterFrame puts them back in the order y, x.
    x = Object().Euler().y;
    y = Object().Euler().x;
}

void ObserverKillCameraBehaviour::OnFrame() {
    // The base class's drift moves the camera only while there is no target; otherwise
    // OnAfterFrame overwrites that pose.
    ObserverCamera::OnFrame();
    // Cleared before the game mode is checked, so that without one there are no candidates.
    _allPlayersList.clear();
    if (!GameMode::instance) return;
    for (const Ref<Targetable>& targetable : GameMode::instance->Targets) {
        if (targetable && targetable->GetVehicle()) _allPlayersList.Add(targetable->GetVehicle());
    }
    if (!Enabled()) return;
    if (_currentPlayerTarger) {
        _currentPlayerTarger->_Optimize = false;
    } else {
        // Tried again every frame until a vehicle is found.
        NextPlayerTarget();
    }
}

void ObserverKillCameraBehaviour::OnAfterFrame() {
    if (!Enabled() || !target) return;
    if (application::IsMobile()) {
        ReadTouches();
    } else {
        ReadMouse();
    }
    y = orbit::ClampAngle(y, yMinLimit, yMaxLimit);
    x = orbit::ClampAngle(x, xMinLimit, xMaxLimit);

    rotation = math::Euler(y, x, 0);
    targetpos = target->LocalPosition() + offset;
    // Steps back from the target along the view: with no rotation and a distance of 10, the camera
    // sits 10 units behind it.
    position = targetpos - rotation * math::kForward * distance;
    if (const auto hit = physics::CastLine(targetpos, position + kGroundClearance, IgnoreLayers.mask)) {
        // Only this frame's position is shortened. distance keeps its value, so the camera moves
        // back out once the obstacle is gone.
        position = targetpos - rotation * math::kForward * hit->distance;
    }
    Object().SetRotation(rotation);
    Object().SetPosition(position);
}

void ObserverKillCameraBehaviour::ReadMouse() {
    x += input::Axis("Mouse X") * xSpeed * orbit::kAxisStep;
    y -= input::Axis("Mouse Y") * ySpeed * orbit::kAxisStep;
    distance = orbit::ZoomByWheel(distance, distanceMin, distanceMax);
}

void ObserverKillCameraBehaviour::ReadTouches() {
    const std::vector<input::Touch>& touches = input::Touches();
    if (touches.size() == 2) {
        // Subtracting each finger's delta gives its previous place, so no state is kept between
        // frames.
        const float before =
            math::Distance(touches[0].position - touches[0].delta, touches[1].position - touches[1].delta);
        const float now = math::Distance(touches[0].position, touches[1].position);
        distance = math::Clamp(distance + (before - now) * kZoomPerPinchedPixel, distanceMin, distanceMax);
    } else if (!touches.empty()) {
        // One finger, or three and more, turns the camera by the first touch. Its delta counts
        // directly as degrees, without xSpeed or ySpeed.
        x += touches[0].delta.x;
        y -= touches[0].delta.y;
    }
}

}  // namespace vantorra
