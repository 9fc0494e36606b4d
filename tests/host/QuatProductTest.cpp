// The four-lane quaternion product gives the bits glm's own product gives, for values that
// tell a different order of operations apart: signed zeros, subnormals, large and small
// magnitudes, infinities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "host/scene/QuatProduct.h"

using namespace host;

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
// Mixed magnitudes: a sum of products of these rounds differently in another order.
constexpr float Values[] = {1.0f,    3e-8f,  -1.0f,   0.5f,  -0.70710677f, 0.0f,
                            -0.0f,   1e-40f, -3e-39f, 3e18f, -7e-12f,      0.1f,
                            12345.f, -1e18f, 0.333f,  Inf,   -Inf};
constexpr int ValueCount = sizeof Values / sizeof Values[0];

/// A quaternion of four of the values picked by `pick`.
Quat QuatOf(std::minstd_rand& pick) {
    auto at = [&] { return Values[pick() % ValueCount]; };
    float w = at(), x = at(), y = at(), z = at();
    return {w, x, y, z};
}

/// Bit for bit, but any NaN matches any NaN (an infinity times zero is one, of either sign).
::testing::AssertionResult SameBits(const Quat& expected, const Quat& actual) {
    for (int i = 0; i < 4; ++i) {
        bool bothNan = std::isnan(expected[i]) && std::isnan(actual[i]);
        if (!bothNan && std::memcmp(&expected[i], &actual[i], sizeof(float)) != 0)
            return ::testing::AssertionFailure()
                   << "element " << i << ": glm " << expected[i]
                   << (std::signbit(expected[i]) ? "(-)" : "") << ", lanes " << actual[i]
                   << (std::signbit(actual[i]) ? "(-)" : "");
    }
    return ::testing::AssertionSuccess();
}

TEST(QuatProductTest, HasGlmsBitsForEveryMixOfValues) {
    std::minstd_rand pick(7);
    for (int mix = 0; mix < 4000; ++mix) {
        Quat p = QuatOf(pick), q = QuatOf(pick);
        EXPECT_TRUE(SameBits(p * q, QuatProduct(p, q))) << "mix " << mix;
    }
}

TEST(QuatProductTest, HasGlmsBitsForTurnsAndTheirInverses) {
    // What a child's pose takes: a parent's turn, or its inverse, times a unit rotation;
    // among them the identity's, whose zeros take their signs from the other side.
    const Quat turns[] = {Quat(1, 0, 0, 0),
                          glm::inverse(Quat(1, 0, 0, 0)),
                          Math::Euler({0, 90, 0}),
                          Math::Euler({0, -33.3f, 0}),
                          Math::Euler({10, 45, -170}),
                          glm::inverse(Math::Euler({10, 45, -170})),
                          Quat(-0.0f, 0.0f, -1.0f, -0.0f)};
    for (const Quat& p : turns)
        for (const Quat& q : turns) {
            SCOPED_TRACE(std::to_string(p.w) + " " + std::to_string(q.w));
            EXPECT_TRUE(SameBits(p * q, QuatProduct(p, q)));
        }
}

}  // namespace
