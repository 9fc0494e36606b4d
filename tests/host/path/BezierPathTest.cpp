/*
 * Checks arc-length queries on cubic Bezier paths attached to scene nodes. Control points go in
 * either as a local list or one by one in world space, and the tests read back the total length
 * and the point at a given distance. Expected values come from shapes whose length is known or can
 * be bounded by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/path/BezierPath.h"
#include "tests/HostFixture.h"

using namespace host;

class BezierPathTest : public HostFixture {
protected:
    BezierPath* StraightPath(float length) {
        auto* path = MakeNode("path")->AddComponent<BezierPath>();
        // Handles at one and two thirds keep the cubic on the x axis and make x proportional to
        // the curve parameter, so the distance travelled equals x.
        path->SetLocalControlPoints(
            {{0, 0, 0}, {length / 3, 0, 0}, {2 * length / 3, 0, 0}, {length, 0, 0}});
        return path;
    }
};

TEST_F(BezierPathTest, DistancesFollowTheEndRules) {
    BezierPath* path = StraightPath(100.0f);
    EXPECT_NEAR(path->Length(), 100.0f, 1e-3f);
    // On a path 100 long, Loop wraps 110 to 10 and -10 to 90, while Clamp stops at 100 and 0.
    struct Case {
        float distance;
        EndOfPath end;
        float x;
    } cases[] = {{50.25f, EndOfPath::Loop, 50.25f}, {110.0f, EndOfPath::Loop, 10.0f},
                 {-10.0f, EndOfPath::Loop, 90.0f},  {110.0f, EndOfPath::Clamp, 100.0f},
                 {-5.0f, EndOfPath::Clamp, 0.0f},   {0.0f, EndOfPath::Clamp, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(path->PointAtDistance(c.distance, c.end).x, c.x, 1e-2f) << c.distance;
}

TEST_F(BezierPathTest, SettingAControlPointRebuildsInWorldSpace) {
    BezierPath* path = StraightPath(30.0f);
    path->GetNode().SetPosition({0, 0, 10});
    EXPECT_NEAR(glm::distance(path->ControlPoint(3), Vec3(30, 0, 10)), 0.0f, 1e-4f);

    // World points lose the node's offset of 10 in z when stored. After the three calls x runs 0,
    // 20, 40, 60, a straight line again.
    path->SetControlPoint(3, {60, 0, 10});
    path->SetControlPoint(2, {40, 0, 10});
    path->SetControlPoint(1, {20, 0, 10});
    EXPECT_NEAR(path->Length(), 60.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(path->PointAtDistance(60.0f, EndOfPath::Clamp), Vec3(60, 0, 10)),
                0.0f, 1e-3f);
    EXPECT_THROW(path->SetControlPoint(4, {}), std::out_of_range);
}

TEST_F(BezierPathTest, ChainsSegmentsAndPassesThroughAnchors) {
    auto* path = MakeNode("arc")->AddComponent<BezierPath>();
    // Two mirrored bends meeting at the anchor (10, 0, 10); a short straight tail follows.
    path->SetLocalControlPoints({{0, 0, 0},
                                 {5, 0, 0},
                                 {10, 0, 5},
                                 {10, 0, 10},
                                 {10, 0, 15},
                                 {15, 0, 20},
                                 {20, 0, 20},
                                 {25, 0, 20}});
    float length = path->Length();
    // The chord of one bend is about 14.14, so the bound is 28.28 plus the tail of 5, about 33.28.
    EXPECT_GT(length, 2 * glm::length(Vec3(10, 0, 10)) + 5.0f) << "a bend is longer than its chord";
    // Both bends have equal length, so half of what remains without the tail ends exactly at their
    // shared anchor.
    EXPECT_NEAR(glm::distance(path->PointAtDistance((length - 5.0f) / 2, EndOfPath::Clamp),
                              Vec3(10, 0, 10)),
                0.0f, 1e-2f);
    EXPECT_NEAR(glm::distance(path->PointAtDistance(length, EndOfPath::Clamp), Vec3(25, 0, 20)),
                0.0f, 1e-3f);
}

TEST_F(BezierPathTest, AnEmptyOrSinglePointPathStaysPut) {
    auto* path = MakeNode("empty")->AddComponent<BezierPath>();
    path->GetNode().SetPosition({1, 2, 3});
    EXPECT_EQ(path->Length(), 0.0f);
    EXPECT_EQ(path->PointAtDistance(5.0f), Vec3(1, 2, 3));
    path->SetLocalControlPoints({{1, 0, 0}});
    // The node's position still applies to a lone point: (1, 2, 3) + (1, 0, 0). With zero length,
    // the distance has no effect.
    EXPECT_EQ(path->PointAtDistance(5.0f), Vec3(2, 2, 3));
}
