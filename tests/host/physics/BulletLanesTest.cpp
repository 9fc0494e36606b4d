// The four-lane arithmetic gives the bits Bullet's own operators give, for values that tell a
// different order of operations apart: signed zeros, subnormals, large and small magnitudes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "host/physics/BulletLanes.h"

using namespace host::lanes;

namespace {

// Mixed magnitudes: a sum of products of these rounds differently in another order.
constexpr float Values[] = {1.0f,  3e-8f,   -1.0f, 1.5f,  -2.25f, 0.0f,    -0.0f,  1e-40f, -3e-39f,
                            3e18f, -7e-12f, 0.1f,  -0.7f, 1e-20f, 12345.f, 0.333f, -1e18f};
constexpr int ValueCount = sizeof Values / sizeof Values[0];

/// The `seed`-th mix of the values.
btVector3 VectorOf(int seed) {
    // The offsets 5 and 10 are not multiples of 17, the number of values, so the three components
    // are different entries: seed 4 starts at 29 % 17 = 12 and gives -0.7, 1 and 0. A negative
    // seed could index below the array.
    auto at = [&](int k) { return Values[(seed * 7 + k * 5 + seed / 3) % ValueCount]; };
    return {at(0), at(1), at(2)};
}

// Three consecutive seeds fill the rows, as Bullet's constructor takes its nine numbers row by
// row.
btMatrix3x3 BasisOf(int seed) {
    btVector3 a = VectorOf(seed), b = VectorOf(seed + 1), c = VectorOf(seed + 2);
    return {a.x(), a.y(), a.z(), b.x(), b.y(), b.z(), c.x(), c.y(), c.z()};
}

/// The first `count` floats of both, bit for bit.
::testing::AssertionResult SameBits(const btVector3& expected, Lanes actual, int count = 4) {
    // Comparing bytes tells -0 from +0, which == holds equal, and lets a NaN match another with
    // the same bits.
    if (std::memcmp(expected.m_floats, &actual, count * sizeof(float)) == 0)
        return ::testing::AssertionSuccess();
    auto text = [&](const float* f) {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += std::to_string(f[i]) + (std::signbit(f[i]) ? "(-) " : " ");
        return s;
    };
    float lanes[4];
    std::memcpy(lanes, &actual, sizeof lanes);
    return ::testing::AssertionFailure()
           << "Bullet " << text(expected.m_floats) << "lanes " << text(lanes);
}

TEST(BulletLanesTest, ProductsAndPosesHaveBulletsBits) {
    // The seed / 3 in VectorOf shifts the pick, so the vectors repeat after 51 seeds, not 17; the
    // loop runs through that cycle once.
    for (int seed = 0; seed < 3 * ValueCount; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        btMatrix3x3 a = BasisOf(seed), b = BasisOf(seed + 5);
        btVector3 v = VectorOf(seed + 9), origin = VectorOf(seed + 4);
        Basis rows = Load(a), columns = Transposed(rows);
        Basis product = Times(rows, Load(b));
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameBits((a * b)[i], product.r[i])) << "row " << i;
        // The product is the sum of a's columns scaled by v's components, so this Times takes the
        // transposed basis, while the matrix product above takes rows.
        EXPECT_TRUE(SameBits(a * v, Times(columns, Load(v))));
        EXPECT_TRUE(SameBits(a.transpose() * v, TransposeTimes(rows, Load(v))));
        EXPECT_TRUE(SameBits(btTransform(a, origin)(v), Apply(columns, Load(origin), Load(v))));
        EXPECT_TRUE(SameBits(v.cross(origin), Cross(Load(v), Load(origin))));
        for (int other = 0; other < ValueCount; ++other) {
            btVector3 w = VectorOf(seed * ValueCount + other);
            float dot = Dot(Load(v), Load(w)), expected = v.dot(w);
            EXPECT_EQ(std::memcmp(&dot, &expected, sizeof dot), 0) << expected << " " << dot;
        }
    }
}

TEST(BulletLanesTest, VelocityAtAPointHasBulletsBits) {
    constexpr float Inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        btVector3 linear, angular, arm;
    };
    // A zero turn still has to go through linear + angular x arm. With linear x = -0 the cross
    // product adds +0 and the sum is +0, and with an infinite arm 0 * Inf makes y and z NaN;
    // returning the linear velocity unchanged would miss both.
    const Case cases[] = {
        {"still", {1.5f, -2.0f, 0.25f}, {0, 0, 0}, {3.0f, -1.0f, 0.5f}},
        {"still, zeros of both signs",
         {0.0f, -0.0f, 1e-40f},
         {-0.0f, 0.0f, -0.0f},
         {-3.0f, 0, 2.0f}},
        {"still, a -0 the arm's zero turns into +0",
         {-0.0f, 1.0f, 2.0f},
         {0, 0, 0},
         {1.0f, 2.0f, 3.0f}},
        {"still, an arm not finite", {1.0f, 2.0f, 3.0f}, {0, 0, 0}, {Inf, 0.0f, 1.0f}},
        {"turning", {1.0f, -2.0f, 3.0f}, {0.0f, 0.5f, -1e-20f}, {0.1f, 0.2f, -0.3f}},
        {"turning, a subnormal turn", {0.0f, 0.0f, 0.0f}, {1e-40f, 0, 0}, {0.5f, 1e-3f, 7.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bullet's getVelocityInLocalPoint uses only the two velocities, so the body needs no
        // shape, motion state or world.
        btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, nullptr));
        body.setLinearVelocity(c.linear);
        body.setAngularVelocity(c.angular);
        // Only x, y and z are compared; the fourth lane may hold anything.
        EXPECT_TRUE(
            SameBits(body.getVelocityInLocalPoint(c.arm), VelocityAt(body, Load(c.arm)), 3));
    }
}

}  // namespace
