/*
 * Converts between Euler angles, directions and quaternions, and supplies clamping, wrapping and
 * interpolation helpers. Euler and ToEuler rely on the same rotation order, so a change to one
 * needs the matching change in the other. The clamped Lerp overloads limit t and hand over to
 * LerpUnclamped, and DeltaAngle builds on Repeat.
 */
#include "host/math/Math.h"

#include <algorithm>
#include <cmath>

namespace host::Math {
namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative such as -1e-9 rounds to exactly 360 after the addition; this brings it back
    // to 0.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

}  // namespace

Quat Euler(const Vec3& degrees) {
    Vec3 r = degrees * Deg2Rad;
    Quat qx = glm::angleAxis(r.x, Right);
    Quat qy = glm::angleAxis(r.y, Up);
    Quat qz = glm::angleAxis(r.z, Forward);
    return qy * qx * qz;
}

Vec3 ToEuler(const Quat& rotation) {
    // R = Ry * Rx * Rz; GLM matrices are column-major, so R(row, col) = m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element is -sin(x); rounding can push it just past 1, where asin would give NaN.
    float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        // Both arguments carry a factor cos(x), which cancels in atan2 but vanishes near ±90
        // degrees, hence the separate branch.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: the z turn folds into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(x * Rad2Deg), WrapDegrees(y * Rad2Deg), WrapDegrees(z * Rad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = glm::normalize(forward);
    if (glm::length(f) < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 r = glm::cross(up, f);
    // An `up` parallel to f gives no usable cross product, so the z axis stands in, and Right if f
    // lies along z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Right;
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

float Clamp(float value, float min, float max) {
    return std::min(std::max(value, min), max);
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Repeat(float value, float length) {
    if (length == 0.0f) return 0.0f;
    // floor rounds down, so negatives wrap upwards: -30 with length 360 gives 330.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float DeltaAngle(float a, float b) {
    float delta = Repeat(b - a, 360.0f);
    // From 10 to 350, Repeat gives 340, which becomes -20, the shorter way round.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vec4 Lerp(const Vec4& a, const Vec4& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 LerpUnclamped(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
Vec4 LerpUnclamped(const Vec4& a, const Vec4& b, float t) {
    return a + (b - a) * t;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lets repeated calls arrive exactly.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace host::Math
