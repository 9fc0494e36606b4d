/*
 * Checks the properties that GeneratePoints must keep whatever the dice say: points lie inside the
 * region, no two are closer than the radius, impossible requests give an empty list, and equal
 * seeds give equal results. The generator draws from the global Random, so the tests that compare
 * or measure points seed it first.
 */
#include <gtest/gtest.h>

#include "game/track/PoissonDiscSampling.h"
#include "host/core/Random.h"

using host::Vec2;

TEST(PoissonDiscSampling, PointsStayInsideAndApartForManySeeds) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        host::Random::Seed(seed);
        const float radius = 4.0f;
        const Vec2 region(6.0f, 20.0f);
        auto points = PoissonDiscSampling::GeneratePoints(radius, region, 30);
        ASSERT_FALSE(points.empty()) << seed;
        // The search starts from the region's centre, which is not itself a result: the first
        // point lies one to two radii away from it. With a half width of 3 and a radius of 4, that
        // point must be at least 2.6 off the centre along y.
        float first = glm::distance(points[0], region * 0.5f);
        EXPECT_GE(first, radius - 1e-4f);
        EXPECT_LE(first, 2.0f * radius + 1e-4f);
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_GE(points[i].x, 0.0f);
            EXPECT_LT(points[i].x, region.x);
            EXPECT_GE(points[i].y, 0.0f);
            EXPECT_LT(points[i].y, region.y);
            for (std::size_t j = i + 1; j < points.size(); ++j)
                EXPECT_GE(glm::distance(points[i], points[j]), radius - 1e-4f) << seed;
        }
    }
}

TEST(PoissonDiscSampling, NothingFitsGivesAnEmptyResult) {
    struct Case {
        float radius;
        Vec2 region;
        int attempts;
    } cases[] = {
        {1.0f, {10, 10}, 0},   // no attempts
        {1.0f, {10, 10}, -3},  // negative attempts
        {1.0f, {0, 10}, 30},   // no width
        {1.0f, {1, 1}, 30},    // every candidate lies outside
        {1.0f, {-2, 5}, 30},   // negative width
    };
    // In the 1 x 1 case the corners are only about 0.71 from the centre, less than the radius of
    // 1, so no candidate can land inside.
    for (const Case& c : cases)
        EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(c.radius, c.region, c.attempts).empty())
            << c.radius << " " << c.region.x << "x" << c.region.y << " " << c.attempts;
}

TEST(PoissonDiscSampling, TheSameSeedGivesTheSamePoints) {
    host::Random::Seed(99);
    auto a = PoissonDiscSampling::GeneratePoints(2.0f, {10, 30}, 30);
    host::Random::Seed(99);
    auto b = PoissonDiscSampling::GeneratePoints(2.0f, {10, 30}, 30);
    // The vectors are compared exactly, so the order of the points has to match as well.
    EXPECT_EQ(a, b);
}
