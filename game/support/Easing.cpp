/*
 * Evaluates easing curves as closed-form expressions of the progress k, with no state kept between
 * calls. The InOut curves other than the sinusoidal one branch at the halfway point: the first
 * half is a half-height In shape and the second a half-height Out shape, and the two meet at 0.5.
 * Bounce builds In and InOut from its Out, so a change there alters all three.
 */
#include "game/support/Easing.h"

#include <cmath>

namespace {

constexpr float Pi = 3.1415927f;
constexpr float TwoPi = 6.2831855f;

float Pow2(float exponent) {
    return std::exp2(exponent);
}

}  // namespace

// Sets how deep Back::In dips: its lowest value is about -0.1, near k = 0.42.
const float Easing::Back::s = 1.70158f;
// InOut halves the height of each piece, so it needs this larger value (s * 1.525) to keep the dip
// near 0.1.
const float Easing::Back::s2 = 2.5949094f;

float Easing::Linear(float k) {
    return k;
}

float Easing::Quadratic::In(float k) {
    return k * k;
}
float Easing::Quadratic::Out(float k) {
    return k * (2.0f - k);
}
float Easing::Quadratic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return 0.5f * k * k;
    return -0.5f * ((k - 1.0f) * (k - 3.0f) - 1.0f);
}
// The start value 0 drops its term. With c = 0 this equals In, with c = 0.5 it is linear, and with
// c = 1 it equals Out.
float Easing::Quadratic::Bezier(float k, float c) {
    return k * k + 2.0f * c * k * (1.0f - k);
}

float Easing::Cubic::In(float k) {
    return k * k * k;
}
float Easing::Cubic::Out(float k) {
    k -= 1.0f;
    return k * k * k + 1.0f;
}
float Easing::Cubic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return 0.5f * k * k * k;
    k -= 2.0f;
    return 0.5f * (k * k * k + 2.0f);
}

float Easing::Quartic::In(float k) {
    return k * k * k * k;
}
float Easing::Quartic::Out(float k) {
    k -= 1.0f;
    // An even power loses the sign of the shifted k, so it is subtracted here, where Cubic and
    // Quintic add.
    return 1.0f - k * k * k * k;
}
float Easing::Quartic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return 0.5f * k * k * k * k;
    k -= 2.0f;
    return -0.5f * (k * k * k * k - 2.0f);
}

float Easing::Quintic::In(float k) {
    return k * k * k * k * k;
}
float Easing::Quintic::Out(float k) {
    k -= 1.0f;
    return k * k * k * k * k + 1.0f;
}
float Easing::Quintic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return 0.5f * k * k * k * k * k;
    k -= 2.0f;
    return 0.5f * (k * k * k * k * k + 2.0f);
}

float Easing::Sinusoidal::In(float k) {
    return 1.0f - std::cos(k * Pi / 2.0f);
}
float Easing::Sinusoidal::Out(float k) {
    return std::sin(k * Pi / 2.0f);
}
float Easing::Sinusoidal::InOut(float k) {
    return 0.5f * (1.0f - std::cos(Pi * k));
}

float Easing::Exponential::In(float k) {
    // Without the test, k = 0 would give 2^-10, about 0.001, instead of exactly 0.
    return k == 0.0f ? 0.0f : Pow2(10.0f * (k - 1.0f));
}
float Easing::Exponential::Out(float k) {
    return k == 1.0f ? 1.0f : 1.0f - Pow2(-10.0f * k);
}
float Easing::Exponential::InOut(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    k *= 2.0f;
    if (k < 1.0f) return 0.5f * Pow2(10.0f * (k - 1.0f));
    return 0.5f * (2.0f - Pow2(-10.0f * (k - 1.0f)));
}

float Easing::Circular::In(float k) {
    return 1.0f - std::sqrt(1.0f - k * k);
}
float Easing::Circular::Out(float k) {
    k -= 1.0f;
    return std::sqrt(1.0f - k * k);
}
float Easing::Circular::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return -0.5f * (std::sqrt(1.0f - k * k) - 1.0f);
    k -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - k * k) + 1.0f);
}

float Easing::Elastic::In(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    // The sine has period 0.4, and 1.1 is 1 plus a quarter period, so the wave peaks at k = 1 and
    // the curve arrives at 1.
    return -Pow2(10.0f * (k - 1.0f)) * std::sin((k - 1.1f) * TwoPi / 0.4f);
}
float Easing::Elastic::Out(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    return Pow2(-10.0f * k) * std::sin((k - 0.1f) * TwoPi / 0.4f) + 1.0f;
}
float Easing::Elastic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return -0.5f * Pow2(10.0f * (k - 1.0f)) * std::sin((k - 1.1f) * TwoPi / 0.4f);
    return 0.5f * Pow2(-10.0f * (k - 1.0f)) * std::sin((k - 1.1f) * TwoPi / 0.4f) + 1.0f;
}

float Easing::Back::In(float k) {
    return k * k * ((s + 1.0f) * k - s);
}
float Easing::Back::Out(float k) {
    k -= 1.0f;
    return k * k * ((s + 1.0f) * k + s) + 1.0f;
}
float Easing::Back::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) return 0.5f * (k * k * ((s2 + 1.0f) * k - s2));
    k -= 2.0f;
    return 0.5f * (k * k * ((s2 + 1.0f) * k + s2) + 2.0f);
}

float Easing::Bounce::In(float k) {
    return 1.0f - Out(1.0f - k);
}
float Easing::Bounce::Out(float k) {
    // Since 7.5625 is 2.75 squared, each of the four parabolas reaches exactly 1 where it meets
    // the next. The second, for example, gives 0.25 + 0.75 at both ends.
    constexpr float factor = 7.5625f;
    if (k < 1.0f / 2.75f) return factor * k * k;
    if (k < 2.0f / 2.75f) {
        k -= 1.5f / 2.75f;
        return factor * k * k + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        k -= 2.25f / 2.75f;
        return factor * k * k + 0.9375f;
    }
    k -= 2.625f / 2.75f;
    return factor * k * k + 0.984375f;
}
float Easing::Bounce::InOut(float k) {
    if (k < 0.5f) return 0.5f * In(k * 2.0f);
    return 0.5f * Out(k * 2.0f - 1.0f) + 0.5f;
}
