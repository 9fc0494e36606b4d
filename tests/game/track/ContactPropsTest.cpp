/*
 * Plays the obstacle, tap and cement against what touches them in a small physics world. The
 * obstacle tests slide a real body into a box, while the tap and cement tests call OnTriggerEnter
 * directly. References that a scene would supply are written through the registry's field readers
 * while the node is inactive, and the node is switched on afterwards so that it starts fully
 * wired. Frames are 0.02 s long, the same as the fixed physics step.
 */
#include <gtest/gtest.h>

#include "game/stack/Brick.h"
#include "game/stack/Inventory.h"
#include "game/track/Cement.h"
#include "game/track/LiquidManure.h"
#include "game/track/Obstacle.h"
#include "game/track/Tap.h"
#include "host/content/Registry.h"
#include "host/core/Log.h"
#include "host/feedback/Feedback.h"
#include "host/graphics/SkinnedMesh.h"
#include "host/particles/ParticleSystem.h"
#include "host/physics/Collider.h"
#include "host/physics/RigidBody.h"
#include "host/services/Haptics.h"
#include "tests/HostFixture.h"

using namespace host;

class ContactPropsTest : public HostFixture {
protected:
    ContactPropsTest() {
        world.GetClock().fixedDeltaTime = 0.02f;
        // Kept with the templates, so it never runs itself.
        smokeTemplate =
            world.Adopt(std::make_unique<Node>("Smoke"), nullptr, &world.TemplateScene());
        // Three seconds is longer than the 0.8 s the runner tests play, so the smoke can still be
        // running when it is checked.
        smokeTemplate->AddComponent<ParticleSystem>()->startLifetime = 3.0f;
    }

    /// An obstacle 1 unit deep at z = 10 under `parent`.
    Node* MakeObstacle(Node* parent) {
        // The node is returned inactive so that a test can set the smoke reference before the
        // obstacle starts; each caller must activate it. Its near face stands at z = 9.5.
        Node* node = MakeNode("Obstacle", parent);
        node->tag = "Obstacle";
        node->SetActive(false);
        node->SetPosition({0, 0.5f, 10});
        node->AddComponent<BoxCollider>()->SetSize({2, 1, 1});
        node->AddComponent<Obstacle>();
        return node;
    }

    /// The runner: a body with the stack, sliding forward into whatever stands ahead.
    Node* MakeRunner() {
        // The runner's front face starts at z = 8.5, one unit short of the obstacle. At 5 units
        // per second it arrives after 0.2 s, or 10 frames, so the 40 frames the tests run leave
        // ample room.
        Node* runner = MakeNode("Runner");
        runner->tag = "Player";
        runner->SetActive(false);
        runner->SetPosition({0, 0.5f, 8});
        auto* body = runner->AddComponent<RigidBody>();
        // There is no floor in these tests; without gravity the runner stays level with the
        // obstacle.
        body->SetUseGravity(false);
        runner->AddComponent<BoxCollider>();
        runner->AddComponent<Inventory>();
        runner->SetActive(true);
        body->SetVelocity({0, 0, 5});
        return runner;
    }

    Node* smokeTemplate;
};

namespace {

// Sets the private smoke field the way loading does, by running the field's own reader on JSON.
// The template lookup ignores the name it is given and hands back `smokeTemplate`. The deferred
// fixup runs at once instead of after a load, so the reference is in place when this returns, and
// the lambdas never outlive the locals they capture.
void GiveSmoke(Node& obstacle, Node& smokeTemplate) {
    // The template reference a scene file would set.
    auto* component = obstacle.GetComponent<Obstacle>();
    const TypeInfo* info = Registry::Find(typeid(Obstacle));
    LoadContext context;
    context.loadTemplate = [&](const std::string&) { return &smokeTemplate; };
    context.defer = [&](std::function<void(LoadContext&)> fixup) { fixup(context); };
    info->fields.Find("_smokePrefab")->read(*component, {{"template", "smoke"}}, context);
}

}  // namespace

TEST_F(ContactPropsTest, TheRunnerBurstsAnObstacleIntoSmokeThatOutlivesIt) {
    Node* group = MakeNode("Group");
    Node* obstacle = MakeObstacle(group);
    GiveSmoke(*obstacle, *smokeTemplate);
    obstacle->SetActive(true);
    Frames(1, 0.02f);
    // The smoke copy already hangs under the obstacle before any contact, which is why the pointer
    // taken here can be followed through the burst.
    auto* smoke = obstacle->GetComponentInChildren<ParticleSystem>(true);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->GetNode().LocalScale(), Vec3(10.0f));
    EXPECT_NEAR(glm::distance(smoke->GetNode().Position(), Vec3(0, 0.5f, 10)), 0.0f, 1e-4f)
        << "at the collider's centre";

    MakeRunner();
    Frames(40, 0.02f);
    EXPECT_FALSE(obstacle->ActiveInHierarchy());
    EXPECT_TRUE(group->ActiveSelf()) << "directly under a root, the obstacle goes alone";
    // The smoke must have left the obstacle before the obstacle was hidden; as its child it would
    // have gone dark with it.
    EXPECT_EQ(smoke->GetNode().Parent(), nullptr);
    EXPECT_TRUE(smoke->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(smoke->IsPlaying());
    EXPECT_EQ(smoke->GetNode().GetScene(), &scene) << "the freed smoke stays in the level's scene";
}

// Here the obstacle's parent has a parent of its own, unlike the previous test where the group is
// a root. That extra level is what makes the whole group go: the sibling vanishes too, while the
// level above stays active.
TEST_F(ContactPropsTest, WithADeeperParentTheWholeGroupDisappears) {
    Node* level = MakeNode("Level");
    Node* group = MakeNode("Group", level);
    Node* sibling = MakeNode("Sibling", group);
    Node* obstacle = MakeObstacle(group);
    GiveSmoke(*obstacle, *smokeTemplate);
    obstacle->SetActive(true);
    MakeRunner();
    Frames(40, 0.02f);
    EXPECT_FALSE(group->ActiveSelf());
    EXPECT_FALSE(sibling->ActiveInHierarchy());
    EXPECT_TRUE(level->ActiveSelf());
}

// The missing template is reported twice with different texts: once when the obstacle starts and
// once when the runner hits it. The failed burst leaves the obstacle switched on.
TEST_F(ContactPropsTest, WithoutASmokeTemplateTheErrorIsLoggedAndTheObstacleStays) {
    LogCapture log;
    Node* obstacle = MakeObstacle(nullptr);
    obstacle->SetActive(true);
    Frames(1, 0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Haven`t smoke prefab effect"), 1);
    MakeRunner();
    Frames(40, 0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Haven`t smoke effect"), 1);
    EXPECT_TRUE(obstacle->ActiveSelf());
}

TEST_F(ContactPropsTest, ATapTurnsItsHandleDownAndBackAsABrickPasses) {
    Node* tapNode = MakeNode("Tap");
    tapNode->SetActive(false);
    Node* handle = MakeNode("Handle", tapNode);
    // The starting tilt of 10 degrees about x is there to show that the turn about z leaves the
    // other angles alone.
    handle->SetLocalEulerAngles({10, 0, 0});
    tapNode->AddComponent<BoxCollider>()->SetTrigger(true);
    auto* tap = tapNode->AddComponent<Tap>();
    LoadContext context;
    context.findNode = [&](const std::string&) { return handle; };
    context.defer = [&](std::function<void(LoadContext&)> fixup) { fixup(context); };
    Registry::Find(typeid(Tap))->fields.Find("_tap")->read(*tap, {{"ref", "handle"}}, context);
    tapNode->SetActive(true);
    Frames(1, 0.02f);

    Node* brickNode = MakeNode("Brick");
    brickNode->AddComponent<BoxCollider>();
    brickNode->AddComponent<Brick>();
    // The contact is delivered by hand, so the brick needs no body and its position does not
    // matter.
    tap->OnTriggerEnter(*brickNode->GetComponent<Collider>());
    // The whole swing takes one second: the handle is at its 30 degree peak halfway through and
    // back at zero at the end.
    Frames(25, 0.02f);  // 0.5 s
    EXPECT_NEAR(handle->LocalEulerAngles().z, 30.0f, 1.0f);
    EXPECT_NEAR(handle->LocalEulerAngles().x, 10.0f, 0.1f) << "only the z angle turns";
    Frames(25, 0.02f);  // 1.0 s
    float z = handle->LocalEulerAngles().z;
    // An angle just below zero may be reported as nearly 360, for example 359.5 for -0.5, so
    // values above 180 are folded back before the comparison.
    EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, 0.0f, 1.0f);
}

TEST_F(ContactPropsTest, CementShowsUpOnceWhenLiquidReachesIt) {
    Haptics::SetEnabled(true);
    Haptics::ClearRequests();
    Node* cementNode = MakeNode("Cement");
    cementNode->SetActive(false);
    Node* meshNode = MakeNode("Mesh", cementNode);
    // The mesh starts hidden, so the later check that it is active proves that the cement showed
    // it.
    meshNode->SetActive(false);
    auto* mesh = meshNode->AddComponent<SkinnedMeshRenderer>();
    mesh->blendShapes.push_back({"settle", Vec3(1, 0.2f, 1), Vec3(0)});
    cementNode->AddComponent<FeedbackPlayer>();
    auto* cement = cementNode->AddComponent<Cement>();
    LoadContext context;
    context.findNode = [&](const std::string&) { return meshNode; };
    context.defer = [&](std::function<void(LoadContext&)> fixup) { fixup(context); };
    Registry::Find(typeid(Cement))
        ->fields.Find("_meshRenderer")
        ->read(*cement, {{"ref", "mesh"}}, context);
    cementNode->SetActive(true);
    Frames(1, 0.02f);

    Node* liquid = MakeNode("Liquid");
    // The liquid is never activated; the direct calls below are its only contacts with the cement.
    liquid->SetActive(false);
    auto* liquidCollider = liquid->AddComponent<BoxCollider>();
    liquid->AddComponent<LiquidManure>();
    cement->OnTriggerEnter(*liquidCollider);
    EXPECT_TRUE(meshNode->ActiveSelf());
    // The weight starts at 100 and drops by 10 per step: 50 after five frames and 10 after nine.
    // The next five frames must leave it at 10, the value where the cement settles.
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 100.0f);
    Frames(5, 0.02f);
    EXPECT_NEAR(mesh->GetBlendShapeWeight(0), 50.0f, 0.01f);
    Frames(4, 0.02f);
    EXPECT_NEAR(mesh->GetBlendShapeWeight(0), 10.0f, 0.01f);
    Frames(5, 0.02f);
    EXPECT_NEAR(mesh->GetBlendShapeWeight(0), 10.0f, 0.01f);
    // A second entry must neither restart the settling nor vibrate again, so the list still holds
    // the single request of 10 from the first entry.
    cement->OnTriggerEnter(*liquidCollider);
    EXPECT_EQ(Haptics::Requests(), std::vector<std::int64_t>{10})
        << "a second liquid changes nothing";
}
