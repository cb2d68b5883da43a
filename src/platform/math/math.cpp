/*
 * Implements the shared arithmetic for vectors, angles, rotations, damping and noise on top of
 * glm. The functions build on one another: blends clamp their factor with Clamp01, angle
 * differences go through Repeat, and Euler and FromToRotation are put together from AngleAxis.
 * Zero vectors, equal bounds and zero lengths are caught before a division. Nothing is remembered
 * between calls, so callers of the damping functions must keep the velocity and pass it back in at
 * each step.
 */
#include "platform/math/math.h"

#include <cstdint>
#include <limits>

namespace vantorra::math {
namespace {

constexpr float kShortestVector = 1e-5F;
constexpr float kShortestSmoothTime = 1e-4F;

// The share of a critically damped spring's offset that is left after `x` of its time constants.
float SpringDecay(float x) {
    // Close to exp(-x) without calling it: x = 1 gives 1 / 2.715 = 0.368. For x from 0 up it stays
    // within 0..1, so a long step cannot make the spring blow up.
    return 1 / (1 + x + 0.48F * x * x + 0.235F * x * x * x);
}

float LatticeValue(int x, int y) {
    // Unsigned arithmetic wraps by definition, so a grid point has the same value on every
    // machine. The low 16 bits over 0xFFFF give 0..1, both ends included.
    std::uint32_t hash = static_cast<std::uint32_t>(x) * 0x9E3779B1U ^ static_cast<std::uint32_t>(y) * 0x85EBCA77U;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6DU;
    return static_cast<float>((hash ^ hash >> 12) & 0xFFFFU) / 0xFFFF;
}

Vec3 AnyPerpendicular(Vec3 direction) {
    // Close to the X axis the product with kRight would nearly vanish, so kUp takes its place
    // there.
    return Normalize(Cross(direction, std::abs(direction.x) < 0.9F ? kRight : kUp));
}

}  // namespace

float Round(float value) {
    return std::nearbyint(value);
}

int TruncateToInt(double value) {
    // Clamp lets NaN through, as both its comparisons are false, and casting NaN to int is
    // undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int>(Clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}
int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}
int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

bool Approximately(float a, float b) {
    // The tolerance grows with the numbers: 1000 and 1000.0005 are equal within 0.001, while 0 and
    // 1e-7 differ.
    return std::abs(b - a) <= std::max(1e-6F * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float Lerp(float from, float to, float factor) {
    return from + (to - from) * Clamp01(factor);
}
Vec2 Lerp(Vec2 from, Vec2 to, float factor) {
    return from + (to - from) * Clamp01(factor);
}
Vec3 Lerp(Vec3 from, Vec3 to, float factor) {
    return from + (to - from) * Clamp01(factor);
}

Color Lerp(Color from, Color to, float factor) {
    return {Lerp(from.r, to.r, factor), Lerp(from.g, to.g, factor), Lerp(from.b, to.b, factor),
            Lerp(from.a, to.a, factor)};
}

Quat Lerp(Quat from, Quat to, float factor) {
    const float share = Clamp01(factor);
    // A quaternion and its negative are the same rotation. Flipping the sign on a negative dot
    // product takes the shorter way round.
    return glm::normalize(from * (1 - share) + (glm::dot(from, to) < 0 ? -to : to) * share);
}

Quat Slerp(Quat from, Quat to, float factor) {
    return glm::normalize(glm::slerp(from, to, Clamp01(factor)));
}

Vec3 Slerp(Vec3 from, Vec3 to, float factor) {
    if (Length(from) < kShortestVector || Length(to) < kShortestVector) return Lerp(from, to, factor);
    // Direction and length are blended apart: halfway from (2, 0, 0) to (0, 4, 0) is a vector of
    // length 3 at 45 degrees.
    return Slerp(kIdentity, FromToRotation(from, to), factor) * Normalize(from) *
           Lerp(Length(from), Length(to), factor);
}

float LerpAngle(float from, float to, float factor) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return from + DeltaAngle(from, to) * Clamp01(factor);
}
float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float factor) {
    const float t = Clamp01(factor);
    return Lerp(from, to, t * t * (3 - 2 * t));
}

float Repeat(float value, float length) {
    // Floor, unlike a remainder, also brings negative values into range: -30 over 360 gives 330.
    // The clamp catches rounding at the ends.
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, length * 2) - length);
}

float DeltaAngle(float from, float to) {
    // From 10 to 350 the turn is 340, which becomes -20. Exactly 180 stays positive.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    return Distance(current, target) <= maxStep ? target : current + Normalize(target - current) * maxStep;
}

Quat RotateTowards(Quat current, Quat target, float maxDegrees) {
    const float angle = Angle(current, target);
    return angle <= maxDegrees || angle == 0 ? target : Slerp(current, target, maxDegrees / angle);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float step, float maxSpeed) {
    if (step <= 0) return current;
    const float time = std::max(smoothTime, kShortestSmoothTime);
    const float stiffness = 2 / time;
    const float decay = SpringDecay(stiffness * step);
    // Limits the speed by shortening the offset. The spring then pulls towards current - offset,
    // which is the target itself unless that is too far away.
    const Vec3 offset = ClampLength(current - target, maxSpeed * time);
    const Vec3 drift = (velocity + stiffness * offset) * step;
    const Vec3 next = current - offset + (offset + drift) * decay;
    // True when the step has gone past the target: from 9 towards 10, a next of 10.5 gives 1 * 0.5
    // > 0. Landing on the target with no velocity prevents a swing back.
    if (Dot(target - current, next - target) > 0) {
        velocity = kZero;
        return target;
    }
    velocity = (velocity - stiffness * drift) * decay;
    return next;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float step, float maxSpeed) {
    Vec3 along{velocity, 0, 0};
    const float next = SmoothDamp(Vec3{current, 0, 0}, Vec3{target, 0, 0}, along, smoothTime, step, maxSpeed).x;
    velocity = along.x;
    return next;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float step) {
    // Aims at the turn of the target nearest to the current angle, so the result may leave 0..360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, step);
}

float Length(Vec2 vector) {
    return std::sqrt(vector.x * vector.x + vector.y * vector.y);
}
float Length(Vec3 vector) {
    return std::sqrt(SquaredLength(vector));
}
float SquaredLength(Vec3 vector) {
    return Dot(vector, vector);
}
float Distance(Vec2 a, Vec2 b) {
    return Length(a - b);
}
float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}

Vec2 Normalize(Vec2 vector) {
    return Vec2(Normalize(Vec3(vector, 0)));
}

Vec3 Normalize(Vec3 vector) {
    const float length = Length(vector);
    // Very short vectors become exactly kZero, which AngleAxis, LookRotation and FromToRotation
    // compare against.
    return length > kShortestVector ? vector / length : kZero;
}

Vec2 ClampLength(Vec2 vector, float maxLength) {
    return Vec2(ClampLength(Vec3(vector, 0), maxLength));
}
Vec3 ClampLength(Vec3 vector, float maxLength) {
    return Length(vector) > maxLength ? Normalize(vector) * maxLength : vector;
}

float Angle(Vec3 a, Vec3 b) {
    // atan2 stays accurate near 0 and 180, where acos does not. Adding 0 turns a dot product of -0
    // into +0; otherwise a zero vector could give 180.
    return std::atan2(Length(Cross(a, b)), Dot(a, b) + 0.0F) * kRadToDeg;
}
float Angle(Quat a, Quat b) {
    // The absolute value treats a quaternion and its negative as one rotation, and the min keeps
    // rounding above 1 from making acos return NaN.
    return 2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0F)) * kRadToDeg;
}

Quat Euler(Vec3 angles) {
    return Euler(angles.x, angles.y, angles.z);
}

Quat Euler(float pitch, float yaw, float roll) {
    return AngleAxis(yaw, kUp) * AngleAxis(pitch, kRight) * AngleAxis(roll, kForward);
}

Vec3 ToEuler(Quat rotation) {
    constexpr double kPoleSine = 0.9999995;
    const glm::dmat3 basis = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double pitchSine = -basis[2].y;
    // Within about 0.06 degrees of straight up or down, yaw and roll turn about the same axis, so
    // the whole turn is given to yaw.
    const glm::dvec3 radians =
        std::abs(pitchSine) > kPoleSine
            ? glm::dvec3(std::asin(pitchSine > 0 ? 1.0 : -1.0), std::atan2(-basis[0].z, basis[0].x), 0)
            : glm::dvec3(std::asin(pitchSine), std::atan2(basis[2].x, basis[2].z), std::atan2(basis[0].y, basis[1].y));
    const auto wrapped = [](double angle) {
        // Rounding noise below zero must not read as a full turn.
        constexpr double kNoise = 1e-4;
        const double degrees = glm::degrees(angle);
        return static_cast<float>(degrees < -kNoise ? degrees + 360 : std::max(0.0, degrees));
    };
    return {wrapped(radians.x), wrapped(radians.y), wrapped(radians.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 direction = Normalize(axis);
    return direction == kZero ? kIdentity : glm::angleAxis(degrees * kDegToRad, direction);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalize(forward);
    if (z == kZero) return kIdentity;
    const Vec3 x = Normalize(Cross(up, z));
    // Looking along `up` leaves no sideways direction, so the shortest turn from kForward is used.
    if (x == kZero) return FromToRotation(kForward, z);
    return glm::normalize(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalize(from);
    const Vec3 b = Normalize(to);
    const Vec3 axis = Normalize(Cross(a, b));
    // Parallel and opposite directions have no cross product. For 0 or 180 degrees any
    // perpendicular axis will do.
    return AngleAxis(Angle(a, b), axis == kZero ? AnyPerpendicular(a) : axis);
}

Quat Inverse(Quat rotation) {
    // The conjugate is the inverse only for a quaternion of unit length.
    return glm::conjugate(rotation);
}

float Noise(float x, float y) {
    const int column = FloorToInt(x) & 0xFFFFFF;
    const int row = FloorToInt(y) & 0xFFFFFF;
    const float across = x - std::floor(x);
    // Blends the four surrounding grid points, first across, then between rows. SmoothStep levels
    // off at each point, so cells join without creases.
    return SmoothStep(SmoothStep(LatticeValue(column, row), LatticeValue(column + 1, row), across),
                      SmoothStep(LatticeValue(column, row + 1), LatticeValue(column + 1, row + 1), across),
                      y - std::floor(y));
}

}  // namespace vantorra::math
