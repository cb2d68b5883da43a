/*
 * Steers a multiplayer bot by writing the vehicle's control fields once a frame. OnlineBotControll
 * takes the current order, turns it into a bearing, decides on fire unless the bot still
 * hesitates, and then adds limited pitch and yaw steps. The yaw step is computed before the
 * throttle, which uses it to tell whether the turn is at its limit and how fast the bot may fly to
 * still come round onto its point.
 */
#include "ai/bots/bot_equip.h"
#include "ai/bots/bot_manager.h"
#include "ai/brains/aircraft_brain.h"
#include "ai/brains/orders.h"
#include "net/player.h"
#include "vehicles/model/ship.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// A bot of this power does not hesitate; each point below costs half a second.
constexpr int kSharpestPower = 18;
constexpr float kHesitationPerPower = 0.5F;
constexpr float kAlertSeconds = 5;

// Degrees a frame at the usual maneuverability.
constexpr float kTurnLimit = 0.48F;
constexpr float kUsualManeuverability = 11.2F;
constexpr float kTurnDamping = 6;
constexpr float kFullClimbAngle = -180;

constexpr float kThrottleRate = 1.5F;
// What the vehicle multiplies a bot's forward input by, besides its model's speed.
constexpr float kForwardSpeedFactor = 2.4F;
constexpr float kCirclingDistance = 100;
constexpr float kCirclingStrafe = 0.25F;
constexpr float kStrafeAngle = 10;

Vec3 Flat(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

float Cos(float degrees) {
    return std::cos(degrees * math::kDegToRad);
}

// How far to go in a frame to stay on a circle of that radius while turning by that angle.
float StepOnCircle(float radius, float degreesPerFrame) {
    // Equals the radius times the tangent of the turn: a radius of 100 and 0.48 degrees give about
    // 0.84, and no turn gives practically 0.
    return radius / std::tan((90 - std::abs(degreesPerFrame)) * math::kDegToRad);
}

}  // namespace

void AircraftAritifitialInteligence::OnlineBotControll() {
    CheckAlerts();
    // Hesitation holds back fire only; steering goes on below, and the fire controls keep their
    // last values meanwhile.
    const bool holdsFire = HesitatesOver(GetCurrentAssigment());
    const Order order = TestTrackFlag ? TestTrackOrder() : GetCurrentAssigment();
    if (!order) return;

    const Bearing bearing = TakeBearing(*order);
    if (bearing.target) _vehicle->_vehicleTarget = bearing.target->Object();
    if (!holdsFire) DecideFire(bearing);

    const float maneuverability = _vehicle->maneuverability;
    const float turnLimit = Hor * kTurnLimit * maneuverability / kUsualManeuverability;
    const auto stepToward = [&](float angle) {
        // At maneuverability 11.2 and 60 frames a second, an error of 10 degrees gives a step of
        // 0.31, while 20 degrees would give 0.62 and is cut to 0.48.
        return math::Clamp(angle * maneuverability * time::Delta() / kTurnDamping, -turnLimit, turnLimit);
    };
    const float yawStep = stepToward(bearing.yaw * Hor);
    // Negative pitch is up. The large fixed angle takes the place of the order's pitch, so
    // avoiding the ground or an obstacle wins over aiming.
    _vehicle->_orient.x += stepToward(MustClimb() ? kFullClimbAngle : bearing.pitch);
    _vehicle->_orient.y += yawStep;
    SetBotThrottle(bearing, yawStep, turnLimit);
}

bool AircraftAritifitialInteligence::HesitatesOver(const Order& order) {
    if (NoHesitationTimer > 0) NoHesitationTimer -= time::Delta();
    if (OldTarget && OldTarget == order) return false;

    // A power of 10 gives (18 - 10) * 0.5 = 4 seconds.
    const float limit = static_cast<float>(kSharpestPower - _player->botEquip->BotSummaryPower) * kHesitationPerPower;
    if (WaitChangeTargetTimer > limit) {
        OldTarget = order;
        WaitChangeTargetTimer = 0;
        Hesitating = false;
        // For the next five seconds the bot is alert and takes any new order at once, through the
        // branch below.
        NoHesitationTimer = kAlertSeconds;
        return false;
    }

    // The wait belongs to the bot and not to one order, so an order that changes midway inherits
    // the time already waited.
    WaitChangeTargetTimer += time::Delta();
    if (NoHesitationTimer > 0) {
        OldTarget = order;
        return false;
    }
    Hesitating = true;
    return true;
}

AritifitialInteligence::Order AircraftAritifitialInteligence::TestTrackOrder() {
    // Built anew each frame and never queued, so it follows a moved checkpoint and leaves the
    // bot's real orders alone.
    const auto order = std::make_shared<AritifitialInteligenceAssigmentMove>(*this);
    order->SetDestiny(BotManager::Instance->GetTargetFromList()->Position());
    order->Initialize();
    return order;
}

void AircraftAritifitialInteligence::SetBotThrottle(const Bearing& bearing, float yawStep, float turnLimit) {
    const float delta = time::Delta();
    // A frame without time would make the divisions by delta below meaningless.
    if (delta <= 0) return;

    const float gunRange = _vehicle->Vehicle_GetPrimaryFireRange(1);
    const Vec3 back = Object().Position() - bearing.destination;
    // The bot aims short of the destination, by half the way or the gun range, whichever is less.
    // With a range of 300, it aims 300 short from 800 away and 200 short from 400 away.
    const Vec3 aimPoint = bearing.destination + math::Normalize(back) * std::min(math::Length(back) / 2, gunRange);

    float forward = 0;
    float side = 0;
    // Close in, the bot only strafes. Farther out it flies at full speed while its turn is below
    // the limit; once the turn is at the limit it sidesteps within gun range, or else slows down
    // to tighten its circle.
    if (bearing.distance < kCirclingDistance) {
        side = kCirclingStrafe;
    } else if (std::abs(yawStep) < turnLimit) {
        forward = 1;
    } else if (bearing.distance < gunRange && std::abs(bearing.yaw) > kStrafeAngle) {
        side = math::Clamp(CalcNeedSideSpeed(aimPoint, yawStep) / (delta * VehShip::SIDE_SPEED_COEF), -1, 1);
    } else {
        // The distance covered in this frame at full input, so the quotient is the share of input
        // needed.
        const float fullStep = _vehicle->_ship->prop_forwardMax * kForwardSpeedFactor * delta;
        forward = math::Clamp01(CalcNeedSpeed(aimPoint, yawStep) / fullStep);
    }
    _vehicle->_forwardSpeed = math::Lerp(_vehicle->_forwardSpeed, forward, kThrottleRate * delta);
    _vehicle->_leftRight = math::Lerp(_vehicle->_leftRight, side, kThrottleRate * delta);
}

float AircraftAritifitialInteligence::CalcNeedSpeed(Vec3 destinyPoint, float deltaAnglePerFrame) const {
    const Vec3 way = destinyPoint - Object().Position();
    const Vec3 side = math::Dot(Object().Right(), way) > 0 ? Object().Right() : -Object().Right();
    // The heading is tangent to the circle and the way is a chord of it. A point 100 away and 60
    // degrees off the side axis gives 100 / (2 * 0.5) = 100. Towards dead ahead the radius grows
    // without bound, and the caller's clamp turns that into full speed.
    const float radius = math::Length(Flat(way)) / (2 * Cos(math::Angle(Flat(way), Flat(side))));
    return StepOnCircle(radius, deltaAnglePerFrame);
}

float AircraftAritifitialInteligence::CalcNeedSideSpeed(Vec3 destinyPoint, float deltaAnglePerFrame) const {
    const Vec3 way = destinyPoint - Object().Position();
    const float sign = math::Dot(Object().Right(), way) > 0 ? 1 : -1;
    // Here the motion is sideways, so the centre lies on the forward axis, and the absolute value
    // serves points ahead and behind alike.
    const float radius =
        math::Length(Flat(way)) / (2 * std::abs(Cos(math::Angle(Flat(way), Flat(-Object().Forward())))));
    return sign * StepOnCircle(radius, deltaAnglePerFrame);
}

}  // namespace vantorra
