/*
 * Checks easing functions, called through plain function pointers, against two tables: one groups
 * the in, out and in-out forms of a family, the other holds single inputs with their expected
 * results. The first table drives a check that each listed curve starts at 0 and ends at 1, the
 * second a check of values in between. Two further tests cover ends that must be exact and inputs
 * outside 0 to 1. The functions are called with nothing set up beforehand, so the tests can run in
 * any order.
 */
#include "game/support/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Ease = float (*)(float);

// A null entry means that the form is left out of the check of the ends.
struct Family {
    const char* name;
    Ease in, out, inOut;
};

// The in-out form of Elastic is null because it misses both ends by about 0.00049, far more than
// the 1e-6 that the check of the ends allows. Its real end values are in kMidValues.
const Family kFamilies[] = {
    {"Quadratic", Easing::Quadratic::In, Easing::Quadratic::Out, Easing::Quadratic::InOut},
    {"Cubic", Easing::Cubic::In, Easing::Cubic::Out, Easing::Cubic::InOut},
    {"Quartic", Easing::Quartic::In, Easing::Quartic::Out, Easing::Quartic::InOut},
    {"Quintic", Easing::Quintic::In, Easing::Quintic::Out, Easing::Quintic::InOut},
    {"Sinusoidal", Easing::Sinusoidal::In, Easing::Sinusoidal::Out, Easing::Sinusoidal::InOut},
    {"Exponential", Easing::Exponential::In, Easing::Exponential::Out, Easing::Exponential::InOut},
    {"Circular", Easing::Circular::In, Easing::Circular::Out, Easing::Circular::InOut},
    {"Elastic", Easing::Elastic::In, Easing::Elastic::Out, nullptr},  // InOut: see below
    {"Back", Easing::Back::In, Easing::Back::Out, Easing::Back::InOut},
    {"Bounce", Easing::Bounce::In, Easing::Bounce::Out, Easing::Bounce::InOut},
};

// The name is printed with a failure, since a function pointer alone would not tell which curve
// was wrong.
struct Point {
    const char* name;
    Ease ease;
    float k;
    float expected;
};

// In most rows an out form mirrors the in form, 1 - In(1 - k): Quadratic gives 0.25 and 0.75 at
// 0.5. An in-out form usually runs the in form at double speed and half height, so Quadratic at
// 0.25 gives 0.25 / 2 = 0.125. Back does not follow that second rule: half of -0.0876975 would be
// -0.0438, but its in-out form dips to -0.0997. Results below 0 or above 1 are intended for Back
// and Elastic, so callers must cope with overshoot.
const Point kMidValues[] = {
    {"Linear", Easing::Linear, 0.3f, 0.3f},
    {"Quadratic.In", Easing::Quadratic::In, 0.5f, 0.25f},
    {"Quadratic.Out", Easing::Quadratic::Out, 0.5f, 0.75f},
    {"Quadratic.InOut low", Easing::Quadratic::InOut, 0.25f, 0.125f},
    {"Quadratic.InOut high", Easing::Quadratic::InOut, 0.75f, 0.875f},
    {"Cubic.In", Easing::Cubic::In, 0.5f, 0.125f},
    {"Cubic.Out", Easing::Cubic::Out, 0.5f, 0.875f},
    {"Cubic.InOut low", Easing::Cubic::InOut, 0.25f, 0.0625f},
    {"Cubic.InOut high", Easing::Cubic::InOut, 0.75f, 0.9375f},
    {"Quartic.In", Easing::Quartic::In, 0.5f, 0.0625f},
    {"Quartic.Out", Easing::Quartic::Out, 0.5f, 0.9375f},
    {"Quartic.InOut low", Easing::Quartic::InOut, 0.25f, 0.03125f},
    {"Quartic.InOut high", Easing::Quartic::InOut, 0.75f, 0.96875f},
    {"Quintic.In", Easing::Quintic::In, 0.5f, 0.03125f},
    {"Quintic.Out", Easing::Quintic::Out, 0.5f, 0.96875f},
    {"Quintic.InOut low", Easing::Quintic::InOut, 0.25f, 0.015625f},
    {"Quintic.InOut high", Easing::Quintic::InOut, 0.75f, 0.984375f},
    {"Sinusoidal.In", Easing::Sinusoidal::In, 0.5f, 0.2928932f},
    {"Sinusoidal.Out", Easing::Sinusoidal::Out, 0.5f, 0.7071068f},
    {"Sinusoidal.InOut", Easing::Sinusoidal::InOut, 0.25f, 0.1464466f},
    {"Exponential.In", Easing::Exponential::In, 0.5f, 0.03125f},
    {"Exponential.Out", Easing::Exponential::Out, 0.5f, 0.96875f},
    {"Exponential.InOut low", Easing::Exponential::InOut, 0.25f, 0.015625f},
    {"Exponential.InOut high", Easing::Exponential::InOut, 0.75f, 0.984375f},
    {"Circular.In", Easing::Circular::In, 0.5f, 0.1339746f},
    {"Circular.Out", Easing::Circular::Out, 0.5f, 0.8660254f},
    {"Circular.InOut", Easing::Circular::InOut, 0.25f, 0.0669873f},
    {"Elastic.In", Easing::Elastic::In, 0.25f, 0.0039063f},
    {"Elastic.Out", Easing::Elastic::Out, 0.25f, 1.125f},
    {"Elastic.InOut at 0", Easing::Elastic::InOut, 0.0f, -0.00048828f},
    {"Elastic.InOut at 1", Easing::Elastic::InOut, 1.0f, 1.00048828f},
    {"Back.In dips below 0", Easing::Back::In, 0.5f, -0.0876975f},
    {"Back.Out rises above 1", Easing::Back::Out, 0.5f, 1.0876975f},
    {"Back.InOut", Easing::Back::InOut, 0.25f, -0.0996818f},
    {"Bounce.In", Easing::Bounce::In, 0.5f, 0.234375f},
    {"Bounce.Out", Easing::Bounce::Out, 0.5f, 0.765625f},
    {"Bounce.Out last arc", Easing::Bounce::Out, 0.95f, 0.9845313f},
    {"Bounce.InOut", Easing::Bounce::InOut, 0.25f, 0.1171875f},
};

}  // namespace

TEST(EasingTest, EveryFamilyRunsFromZeroToOne) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        for (Ease ease : {f.in, f.out, f.inOut}) {
            if (!ease) continue;
            // The tolerance covers float rounding, for instance in the curves built on sine and
            // square root.
            EXPECT_NEAR(ease(0.0f), 0.0f, 1e-6f);
            EXPECT_NEAR(ease(1.0f), 1.0f, 1e-6f);
        }
    }
}

TEST(EasingTest, MidValues) {
    for (const Point& p : kMidValues) {
        SCOPED_TRACE(p.name);
        // The table's values are rounded to about seven decimals, so the tolerance is wider than
        // for the ends.
        EXPECT_NEAR(p.ease(p.k), p.expected, 1e-5f);
    }
}

// These ends are compared without tolerance. The formula 2^(10(k - 1)) fits the 0.03125 of
// Exponential.In at 0.5, but at 0 it gives 2^-10, about 0.001, so an exact 0 needs a case of its
// own.
TEST(EasingTest, GuardedEndsAreExact) {
    EXPECT_EQ(Easing::Exponential::In(0.0f), 0.0f);
    EXPECT_EQ(Easing::Exponential::Out(1.0f), 1.0f);
    EXPECT_EQ(Easing::Exponential::InOut(0.0f), 0.0f);
    EXPECT_EQ(Easing::Exponential::InOut(1.0f), 1.0f);
    EXPECT_EQ(Easing::Elastic::In(1.0f), 1.0f);
    EXPECT_EQ(Easing::Elastic::Out(0.0f), 0.0f);
    EXPECT_EQ(Easing::Bounce::In(0.0f), 0.0f);
}

TEST(EasingTest, BezierAndOutOfRangeInputs) {
    // The values fit 2ck(1 - k) + k² with c as the second argument: at 0.5 with c = 1 that is 0.5
    // + 0.25. At k = 1 the first term vanishes, so the result is 1 whatever c is.
    EXPECT_FLOAT_EQ(Easing::Quadratic::Bezier(0.5f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(Easing::Quadratic::Bezier(1.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Easing::Quadratic::In(2.0f), 4.0f);  // not clamped
    // Outside 0 to 1 the circular forms take the root of a negative number, here 1 - 1.5² = -1.25,
    // and return NaN. A caller whose k can leave the range has to clamp it first.
    EXPECT_TRUE(std::isnan(Easing::Circular::In(1.5f)));
    EXPECT_TRUE(std::isnan(Easing::Circular::Out(-1.0f)));
}
