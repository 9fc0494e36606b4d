/*
 * Lets real physics contacts reach the Repulsion and DropPoint components instead of calling their
 * collision hooks by hand. One test starts a body already touching an obstacle and measures how
 * far it is thrown back; the other drops a runner onto the ground and checks the width it picked
 * up. Bodies come back inactive from their helper, so the components are complete before the first
 * contact.
 */
#include <gtest/gtest.h>

#include "game/track/DropPoint.h"
#include "game/track/Repulsion.h"
#include "host/content/Registry.h"
#include "host/feedback/ScaleFeedback.h"
#include "host/physics/Collider.h"
#include "host/physics/RigidBody.h"
#include "host/services/Haptics.h"
#include "tests/HostFixture.h"

using namespace host;

class RepulsionTest : public HostFixture {
protected:
    RepulsionTest() {
        world.GetClock().fixedDeltaTime = 0.02f;
        Haptics::SetEnabled(true);
        // The request list is shared by the whole process, so vibrations from an earlier test must
        // be dropped.
        Haptics::ClearRequests();
    }

    // Without a RigidBody the box stays where it is put, whatever hits it.
    Node* StaticBox(const std::string& name, const std::string& tag, const Vec3& position,
                    const Vec3& size) {
        Node* node = MakeNode(name);
        node->tag = tag;
        node->SetPosition(position);
        node->AddComponent<BoxCollider>()->SetSize(size);
        return node;
    }

    Node* FloatingBody(const std::string& name, const Vec3& position) {
        Node* node = MakeNode(name);
        node->SetActive(false);
        node->SetPosition(position);
        auto* body = node->AddComponent<RigidBody>();
        body->SetUseGravity(false);
        // With the rotation frozen, a hit moves the body but cannot tip it over.
        body->SetConstraints(FreezeRotationX | FreezeRotationY | FreezeRotationZ);
        node->AddComponent<BoxCollider>();
        return node;
    }
};

TEST_F(RepulsionTest, ABodyHittingAnObstacleBouncesEightUnitsBack) {
    StaticBox("Obstacle", "Obstacle", {0, 0.5f, 30}, {2, 1, 1});
    // The body's front face is at z = 29.55 and the obstacle's at 29.5. This overlap of 0.05 gives
    // a contact in the first frame without any speed.
    Node* node = FloatingBody("Bouncer", {0, 0.5f, 29.05f});
    auto* punch = node->AddComponent<ScaleFeedback>();
    Registry::Apply(*node->AddComponent<Repulsion>(), {{"_timeJump", 0.5}});
    node->SetActive(true);
    Frames(1, 0.02f);
    EXPECT_EQ(Haptics::Requests(), std::vector<std::int64_t>{100});
    EXPECT_TRUE(punch->IsPlaying());
    EXPECT_FLOAT_EQ(punch->remapOne, 2.0f) << "the punch reaches twice the starting scale";
    // Clears any speed left by the solver pushing the overlapping boxes apart, so that the
    // distance measured is that of the jump.
    node->GetComponent<RigidBody>()->SetVelocity(Vec3(0));
    // 25 frames of 0.02 s cover the jump time of 0.5 s, and 8 units back from 29.05 is 21.05.
    Frames(25, 0.02f);
    EXPECT_NEAR(node->Position().z, 21.05f, 0.3f);
}

TEST_F(RepulsionTest, TheRunnerMeasuresTheFirstGroundItLandsOn) {
    StaticBox("Ground", "Ground", {0, -0.5f, 50}, {6, 1, 100});
    // The wide piece only begins at z = 150, far from the runner at z = 10, so it is never
    // touched. Were its width used, points could land up to 30 units to the side.
    StaticBox("Wide", "Ground", {0, -0.5f, 200}, {60, 1, 100});
    Node* runner = FloatingBody("Runner", {0, 0.6f, 10});
    runner->GetComponent<RigidBody>()->SetUseGravity(true);
    auto* dropPoint = runner->AddComponent<DropPoint>();
    runner->SetActive(true);
    // The runner's underside starts 0.1 above the ground and needs about 0.15 s to fall that far,
    // so the landing lies well within these 0.6 s.
    Frames(30, 0.02f);
    dropPoint->FindPoints({0, 0.5f, 20}, 30);
    ASSERT_FALSE(dropPoint->Points().empty());
    for (const Vec3& p : dropPoint->Points()) EXPECT_LT(std::abs(p.x), 3.0f);
}
