/*
 * Turns the battle input's aiming vector, plus a pull towards the nearest target, into the yaw and
 * pitch of two nodes. Each frame moves the wanted angles first, then eases the current ones after
 * them and writes the result to the nodes. Reset sets both pairs alike, so no easing follows it.
 * Frames need the input handler and the helper that OnStart sets up.
 */
#include "vehicles/targeting/aiming_control.h"

#include "battle_ui/input/input_handler.h"
#include "core/helpers/utilities.h"
#include "modes/game_mode.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "vehicles/targeting/targetable.h"

namespace vantorra {
namespace {

constexpr float kNoInput = 1e-5F;
constexpr float kSettled = 0.01F;

}  // namespace

Vec2 AimingHelper::CalculateAutoaim() const {
    const Vec2 aimPoint = Utilities::GetAimPoint();
    std::optional<Vec2> nearest;
    for (const Ref<Targetable>& target : GameMode::instance->Targets) {
        if (!target || !target->IsFitsInCamera || target->RaycastObstaclesBetweenCamera()) continue;
        const Vec2 way = DirectionToRect(aimPoint, target->BoundsProjectionToMainScreen);
        // A target that covers the aim point has a way of length 0, so no other can be nearer, and
        // the pull stops.
        if (math::Length(way) > _autoAimRadius) continue;
        if (!nearest || math::Length(way) < math::Length(*nearest)) nearest = way;
    }
    return math::Normalize(nearest.value_or(Vec2()));
}

Vec2 AimingHelper::DirectionToRect(Vec2 point, const Rect& rect) {
    if (rect.Contains(point)) return {};
    const Vec2 min = rect.Min();
    const Vec2 max = rect.Max();
    if (point.y > max.y) return {rect.Center().x - point.x, point.y - max.y};
    if (point.y < min.y) return {rect.Center().x - point.x, point.y - min.y};
    if (point.y > min.y && point.y < max.y) {
        if (point.x > max.x) return {max.x - point.x, 0};
        if (point.x < min.x) return {min.x - point.x, 0};
    }
    return rect.Center() - point;
}

REGISTER_COMPONENT(AimingControl);

void AimingControl::Describe(Type<AimingControl>& type) {
    DESCRIBE_FIELDS(_azimuthNode, _elevationNode, _elevetaionMinimumDegress, _elevetaionMaximumDegress, _smoothSpeed,
                    _accelerationBase, _autoAimingRadius, _autoAimingSpeed);
    DESCRIBE_OPERATIONS(Reset);
}

void AimingControl::Reset() {
    _targetRotationEuler = _currentRotationEuler = {_azimuthNode->Euler().y, 0};
    ApplyRotation();
}

void AimingControl::OnStart() {
    _autoAiming = AimingHelper(static_cast<float>(Screen::Width()) * _autoAimingRadius);
    _input = InputHandler::Instance;
    AimingSpeedFactor = 1;
}

void AimingControl::OnFrame() {
    UpdateTargetRotation();
    if (math::Distance(_targetRotationEuler, _currentRotationEuler) <= kSettled) return;
    _currentRotationEuler = math::Lerp(_currentRotationEuler, _targetRotationEuler, _smoothSpeed);
    ApplyRotation();
}

void AimingControl::UpdateTargetRotation() {
    Vec2 turn = _input->Aiming * AimingSpeedFactor;
    // Large inputs grow faster than small ones: with a base of 30, a length of 15 is multiplied by
    // 1.25 and one of 60 by 5. The base must not be 0. The pull is added unscaled and also works
    // without input.
    const float haste = math::Length(turn) / _accelerationBase;
    turn = turn * (haste * haste + 1) + _autoAiming.CalculateAutoaim() * _autoAimingSpeed;
    if (math::Length(turn) < kNoInput) return;
    // Yaw is neither clamped nor wrapped: 350 plus 20 gives 370, so the easing goes on forwards
    // instead of back to 10.
    _targetRotationEuler = {
        _targetRotationEuler.x + turn.x,
        math::Clamp(_targetRotationEuler.y - turn.y, _elevetaionMinimumDegress, _elevetaionMaximumDegress)};
}

void AimingControl::ApplyRotation() {
    _azimuthNode->SetLocalEuler({0, _currentRotationEuler.x, 0});
    _elevationNode->SetLocalEuler({_currentRotationEuler.y, 0, 0});
}

}  // namespace vantorra
