#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vantorra {

// X right, Y up, Z forward. Vectors start as zero and rotations as the identity. Angles are degrees.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kGrey{0.5F, 0.5F, 0.5F, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kYellow{1, 0.92F, 0.016F, 1};
}  // namespace colors

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    Vec3 min;
    Vec3 max;

    Vec3 Center() const { return (min + max) * 0.5F; }
    Vec3 Size() const { return max - min; }
};

namespace math {

inline constexpr float kPi = 3.14159265358979F;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kIdentity{1, 0, 0, 0};

// Unlike std::clamp, defined when the bounds cross.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : (value > high ? high : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}
// 1 for zero.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0F : -1.0F;
}

// Halves go to the even neighbour. The conversions saturate, and what is not a number gives 0.
float Round(float value);
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
int TruncateToInt(double value);
bool Approximately(float a, float b);

// Every interpolation clamps its factor to 0..1.
float Lerp(float from, float to, float factor);
Vec2 Lerp(Vec2 from, Vec2 to, float factor);
Vec3 Lerp(Vec3 from, Vec3 to, float factor);
Color Lerp(Color from, Color to, float factor);
Quat Lerp(Quat from, Quat to, float factor);
Quat Slerp(Quat from, Quat to, float factor);
Vec3 Slerp(Vec3 from, Vec3 to, float factor);
float LerpAngle(float from, float to, float factor);
float InverseLerp(float from, float to, float value);
float SmoothStep(float from, float to, float factor);

float Repeat(float value, float length);
float PingPong(float value, float length);
// The shortest turn from one angle to the other, in -180..180.
float DeltaAngle(float from, float to);
float MoveTowards(float current, float target, float maxStep);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
Quat RotateTowards(Quat current, Quat target, float maxDegrees);

// A critically damped spring that never overshoots. `step` is the time that has passed, usually time::Delta().
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float step, float maxSpeed = INFINITY);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float step, float maxSpeed = INFINITY);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float step);

float Length(Vec2 vector);
float Length(Vec3 vector);
float SquaredLength(Vec3 vector);
float Distance(Vec2 a, Vec2 b);
float Distance(Vec3 a, Vec3 b);
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
// A zero vector stays zero.
Vec2 Normalize(Vec2 vector);
Vec3 Normalize(Vec3 vector);
Vec2 ClampLength(Vec2 vector, float maxLength);
Vec3 ClampLength(Vec3 vector, float maxLength);
float Angle(Vec3 a, Vec3 b);
float Angle(Quat a, Quat b);

// Pitch, yaw and roll, applied as Z, X, Y. Positive pitch is nose down.
Quat Euler(Vec3 angles);
Quat Euler(float pitch, float yaw, float roll);
// In 0..360, with roll 0 at the poles.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
// The identity for a zero direction.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Inverse(Quat rotation);

// Smooth noise in about 0..1.
float Noise(float x, float y);

}  // namespace math
}  // namespace vantorra
