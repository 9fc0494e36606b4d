/*
 * Checks where a DropPoint scatters landing points for lost bricks. A collision with a piece
 * tagged "Ground" must come first, because it supplies the width; FindPoints then adds points
 * ahead of the hit to a list that grows until the caller clears it. The collisions are built by
 * hand, and the random generator is seeded so that each run scatters the same way.
 */
#include <gtest/gtest.h>

#include "game/track/DropPoint.h"
#include "host/core/Random.h"
#include "host/physics/Collider.h"
#include "host/physics/Collision.h"
#include "tests/HostFixture.h"

using namespace host;

class DropPointTest : public HostFixture {
protected:
    /// A ground piece `width` wide at x = `x`, tagged "Ground", as the runner's collision sees it.
    Collision Ground(float width, float x) {
        // The piece is centred on `x`, so a width of 6 at x = 0 covers -3 to 3. Only the collider
        // is filled in, since no physics contact takes place.
        Node* ground = MakeNode("Ground");
        ground->tag = "Ground";
        ground->SetPosition({x, 0, 50});
        auto* box = ground->AddComponent<BoxCollider>();
        box->SetSize({width, 0.2f, 100});
        Collision collision;
        collision.collider = box;
        return collision;
    }

    // Initialised after the HostFixture base is built, which MakeNode needs, and made anew for
    // each test.
    DropPoint* dropPoint = MakeNode("Runner")->AddComponent<DropPoint>();
};

TEST_F(DropPointTest, ScattersOverTheGroundWidthAheadOfTheHit) {
    Random::Seed(7);
    Collision ground = Ground(6.0f, 0.0f);
    dropPoint->OnCollisionEnter(ground);
    dropPoint->FindPoints({1, 0.5f, 40}, 30);
    ASSERT_FALSE(dropPoint->Points().empty());
    // The x range follows the ground and not the hit at x = 1. Heights stay within 0.1 of the
    // hit's 0.5, and z runs from the hit to 20 units ahead.
    for (const Vec3& p : dropPoint->Points()) {
        EXPECT_GE(p.x, -3.0f);
        EXPECT_LT(p.x, 3.0f);
        EXPECT_GE(p.y, 0.4f - 1e-5f);
        EXPECT_LE(p.y, 0.6f + 1e-5f);
        EXPECT_GE(p.z, 40.0f);
        EXPECT_LT(p.z, 60.0f);
    }
    std::size_t first = dropPoint->Points().size();
    dropPoint->FindPoints({1, 0.5f, 40}, 30);
    EXPECT_GT(dropPoint->Points().size(), first) << "a second loss appends";
}

TEST_F(DropPointTest, OnlyTheFirstGroundCountsAndNoGroundMeansNoPoints) {
    dropPoint->FindPoints({0, 0.5f, 10}, 30);
    EXPECT_TRUE(dropPoint->Points().empty());
    Collision narrow = Ground(6.0f, 0.0f);
    Collision wide = Ground(60.0f, 0.0f);
    dropPoint->OnCollisionEnter(narrow);
    // If this piece replaced the first one, points could land as far out as x = 30.
    dropPoint->OnCollisionEnter(wide);
    Random::Seed(3);
    dropPoint->FindPoints({0, 0.5f, 10}, 30);
    for (const Vec3& p : dropPoint->Points()) EXPECT_LT(std::abs(p.x), 3.0f);
    dropPoint->Points().clear();
    dropPoint->FindPoints({0, 0.5f, 10}, 0);
    EXPECT_TRUE(dropPoint->Points().empty()) << "a one-brick stack asks for no points";
}

TEST_F(DropPointTest, APieceFacingTheOtherWayScattersOverItsWidthWithinTheRunnersReach) {
    Random::Seed(7);
    Node& runner = dropPoint->GetNode();
    runner.SetPosition({2, 0.5f, 40});
    runner.AddComponent<BoxCollider>();  // the runner's body: 1 tall, y from 0 to 1
    Collision ground = Ground(6.0f, 2.0f);
    // Turned by 180 degrees, the piece's own right side points along negative x. The scatter must
    // still span 2 - 3 to 2 + 3, that is -1 to 5.
    ground.collider->GetNode().SetEulerAngles({0, 180, 0});
    dropPoint->OnCollisionEnter(ground);
    struct Case {
        float hitY;
        float low, high;  // landing heights
    };
    // A hit at 0.5 keeps its usual spread of 0.1. The one at 1.45 is above the body's top, so its
    // points must come down into 0 to 1, and the one at -0.5 is below its foot, so they must all
    // land at 0.
    for (Case c : {Case{0.5f, 0.4f, 0.6f}, Case{1.45f, 0.0f, 1.0f}, Case{-0.5f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.hitY);
        dropPoint->FindPoints({2, c.hitY, 40}, 30);
        ASSERT_FALSE(dropPoint->Points().empty());
        for (const Vec3& p : dropPoint->Points()) {
            EXPECT_GE(p.x, -1.0f);
            EXPECT_LT(p.x, 5.0f);
            EXPECT_GE(p.y, c.low - 1e-5f);
            EXPECT_LE(p.y, c.high + 1e-5f);
        }
        // FindPoints appends, so heights left over from one case would be judged by the next
        // case's limits.
        dropPoint->Points().clear();
    }
}
