/*
 * Maps linear progress to eased progress through small curve functions, one of which EaseValue
 * picks by enumerator. EaseValue clamps its input first, and the helpers rely on that range.
 * Several out and in-out forms are the in-curve mirrored in time and value, so a change to an
 * in-curve also changes the forms built on it.
 */
#include "host/tween/Ease.h"

#include <cmath>

#include "host/math/Math.h"

namespace host {
namespace {

using Math::Pi;

// Four parabolas of equal steepness that meet at height 1. At t = 1/d the first one gives 7.5625 /
// 2.75² = 1.
float OutBounce(float t) {
    const float n = 7.5625f;
    const float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Centres t on this arc's lowest point, 0.75; at t = 2/d the offset is 0.5/d and the value
        // is 0.25 + 0.75 = 1 again.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPower(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}
float OutPower(float t, int power) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(power));
}
// With power 2, t = 0.25 gives 0.5 * 0.5² = 0.125 and t = 0.75 gives 0.875; the halves meet at
// 0.5.
float InOutPower(float t, int power) {
    return t < 0.5f ? 0.5f * std::pow(2.0f * t, static_cast<float>(power))
                    : 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, static_cast<float>(power));
}

float InExpo(float t) {
    // The power alone would leave about 0.001 at t = 0, so the start is pinned to 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

float InCirc(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}

constexpr float BackOvershoot = 1.70158f;
float InBack(float t) {
    // Negative while t is below 1.70158 / 2.70158, about 0.63, so the value first backs away from
    // its start.
    return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
}
float OutBack(float t) {
    return 1.0f - InBack(1.0f - t);
}

float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // The sine repeats every 0.3 of t while the power lets its swing grow toward the end.
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * Pi / 3.0f));
}
float OutElastic(float t) {
    return 1.0f - InElastic(1.0f - t);
}

/// The in-out form of an in-ease: the in-ease on the first half, its mirror on the second.
template <class F>
float InOut(F in, float t) {
    return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Beyond [0, 1] the circular eases could take the root of a negative number.
    t = Math::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(Pi * t));
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOut(InExpo, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOut(InBack, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOut(InElastic, t);
        case Ease::InBounce:
            // The out-bounce played backward and flipped, so the small bounces come first.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut([](float x) { return 1.0f - OutBounce(1.0f - x); }, t);
    }
    // Reached only when the value matches no enumerator; progress then stays linear.
    return t;
}

}  // namespace host
