/*
 * Pins down the rotation and interpolation conventions. Rotations are judged by the vectors they
 * turn, because a quaternion and its negation are the same rotation and comparing components could
 * fail wrongly.
 */
#include <gtest/gtest.h>

#include "host/math/Math.h"

using namespace host;

namespace {

void ExpectVec3Near(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(Math, AxesFollowTheLeftHandedConvention) {
    ExpectVec3Near(Math::Euler(0, 90, 0) * Math::Forward, {1, 0, 0});
    ExpectVec3Near(Math::Euler(90, 0, 0) * Math::Forward, {0, -1, 0});
    ExpectVec3Near(Math::Euler(0, 0, 90) * Math::Right, {0, 1, 0});
}

TEST(Math, EulerAppliesZThenXThenY) {
    Quat combined = Math::Euler(30, 40, 50);
    // The rightmost factor acts on the vector first: 50 degrees about Z, then 30 about X, then 40
    // about Y.
    Quat stepwise = Math::Euler(0, 40, 0) * Math::Euler(30, 0, 0) * Math::Euler(0, 0, 50);
    ExpectVec3Near(combined * Vec3(1, 2, 3), stepwise * Vec3(1, 2, 3));
}

TEST(Math, EulerReadsBackInZeroTo360) {
    struct Case {
        Vec3 in, out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}}, {{0, 370, 0}, {0, 10, 0}},
        {{0, 0, 0}, {0, 0, 0}},       {{0, 180, 0}, {0, 180, 0}},
    };
    // Negative angles and angles over a full turn come back wrapped: -10 as 350, 370 as 10.
    for (const Case& c : cases) ExpectVec3Near(Math::ToEuler(Math::Euler(c.in)), c.out);
    // Straight down (gimbal lock) still gives back the same rotation.
    Quat down = Math::Euler(90, 30, 0);
    // At 90 degrees about X, the Y and Z angles turn about one axis, so they need not read back as
    // 30 and 0.
    Quat again = Math::Euler(Math::ToEuler(down));
    ExpectVec3Near(down * Vec3(1, 2, 3), again * Vec3(1, 2, 3));
}

TEST(Math, LerpClampsAndLerpUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Math::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Math::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Math::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    ExpectVec3Near(Math::LerpUnclamped(Vec3(0), Vec3(2), -0.5f), Vec3(-1));
}
