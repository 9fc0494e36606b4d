#pragma once
// Vectors, quaternions and colours on GLM, with the host's conventions:
// y up, z forward, x right (left-handed); Euler angles in degrees, applied z, then x, then y;
// Euler angles read back each in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace host {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
/// Colour as r, g, b, a in [0, 1].
using Color = glm::vec4;

namespace Math {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

inline const Vec3 Up{0, 1, 0};
inline const Vec3 Forward{0, 0, 1};
inline const Vec3 Right{1, 0, 0};

/// Rotation from Euler angles in degrees: z first, then x, then y.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
/// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& rotation);
/// Rotation that turns Forward to `forward` with `up` as close to Up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);

float Clamp(float value, float min, float max);
float Clamp01(float value);
/// Wraps `value` into [0, length).
float Repeat(float value, float length);
/// Shortest signed difference from angle a to angle b, in degrees, in (-180, 180].
float DeltaAngle(float a, float b);

/// Interpolation with the factor clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec4 Lerp(const Vec4& a, const Vec4& b, float t);
/// Interpolation that extrapolates outside [0, 1].
float LerpUnclamped(float a, float b, float t);
Vec2 LerpUnclamped(const Vec2& a, const Vec2& b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
Vec4 LerpUnclamped(const Vec4& a, const Vec4& b, float t);
/// Spherical interpolation, factor clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Position of t between a and b, clamped: 0 at a, 1 at b.
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);

}  // namespace Math
}  // namespace host
