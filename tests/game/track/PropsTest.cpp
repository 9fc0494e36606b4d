/*
 * Runs the small self-driven props for a known number of frames and compares their state with
 * values worked out by hand. The liquid and the drop animate a blend shape weight, AutoDestroy
 * removes its node, a coin flies to the counter and a rotator turns. Most nodes are built inactive
 * and switched on once configured, because these components start working from their activation.
 */
#include <gtest/gtest.h>

#include "game/track/AutoDestroy.h"
#include "game/track/CoinMove.h"
#include "game/track/Drop.h"
#include "game/track/LiquidManure.h"
#include "game/track/ObjectRotateControl.h"
#include "host/content/Registry.h"
#include "host/graphics/Camera.h"
#include "host/graphics/SkinnedMesh.h"
#include "tests/HostFixture.h"

using namespace host;

class PropsTest : public HostFixture {
protected:
    PropsTest() { world.GetClock().fixedDeltaTime = 0.02f; }

    // Adds a mesh with a single blend shape, so index 0 is the weight that the liquid and drop
    // tests read.
    SkinnedMeshRenderer* MeshWithShape(Node* node) {
        auto* mesh = node->AddComponent<SkinnedMeshRenderer>();
        mesh->blendShapes.push_back({"shape", Vec3(1, 0.1f, 1), Vec3(0)});
        return mesh;
    }
};

TEST_F(PropsTest, LiquidCyclesItsWeightOnePhysicsStepAtATime) {
    Node* node = MakeNode("Liquid");
    node->SetActive(false);
    SkinnedMeshRenderer* mesh = MeshWithShape(node);
    node->AddComponent<LiquidManure>();
    node->SetActive(true);
    // One physics step per frame: the first weight is written before the first step.
    Frames(1, 0.02f);
    // Each step adds 3, so 33 frames give 99. The next one starts again at 0 instead of going on
    // to 102.
    EXPECT_NEAR(mesh->GetBlendShapeWeight(0), 3.0f, 0.01f);
    Frames(32, 0.02f);
    EXPECT_NEAR(mesh->GetBlendShapeWeight(0), 99.0f, 0.1f);
    Frames(1, 0.02f);
    EXPECT_NEAR(mesh->GetBlendShapeWeight(0), 0.0f, 0.01f);
}

TEST_F(PropsTest, ADropFallsFromItsStartToItsEndWeightOnce) {
    Node* node = MakeNode("Drop");
    SkinnedMeshRenderer* mesh = MeshWithShape(node);
    node->AddComponent<Drop>();
    Frames(1, 0.02f);
    EXPECT_NEAR(mesh->GetBlendShapeWeight(0), 5.0f, 0.01f);
    Frames(40, 0.02f);
    // The drop runs from 5 to 100 and stays there; unlike the liquid, it does not wrap round to 0.
    EXPECT_NEAR(mesh->GetBlendShapeWeight(0), 100.0f, 0.01f);
}

TEST_F(PropsTest, AutoDestroyRemovesTheNodeSecSecondsAfterItIsEnabled) {
    Node* node = MakeNode("Puff");
    node->SetActive(false);
    node->AddComponent<AutoDestroy>()->sec = 2.0f;
    // A Ref turns false when its node is destroyed, whereas the raw pointer could no longer be
    // examined.
    Ref<Node> ref = node;
    Frames(30, 0.1f);  // 3 s inactive: the clock only starts when enabled
    node->SetActive(true);
    // Checks at 1.9 s and 2.1 s straddle the two-second limit, so rounding in the summed frame
    // times cannot decide the result.
    Frames(19, 0.1f);
    EXPECT_TRUE(ref);
    Frames(2, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(PropsTest, ACoinHomesInOnlyWithinItsCaptureDistance) {
    Node* cameraNode = MakeNode("Camera");
    cameraNode->tag = "MainCamera";
    cameraNode->AddComponent<Camera>();
    Node* counter = MakeNode("Coins");
    counter->tag = "CoinsUI";
    counter->SetPosition({360, 1280, 0});  // top centre of the screen, in pixels
    Node* runner = MakeNode("Runner");
    runner->tag = "Player";
    runner->SetPosition({0, 0, 50});
    // The counter sits in pixels, but coins move in the world. Their goal is the counter's screen
    // position at a depth of 5 in front of the camera.
    const Vec3 counterPoint =
        cameraNode->GetComponent<Camera>()->ScreenToWorldPoint({360, 1280, 5});

    auto makeCoin = [&](float x) {
        Node* coin = MakeNode("Coin");
        coin->SetActive(false);
        coin->SetPosition({x, 0, 50});
        Registry::Apply(*coin->AddComponent<CoinMove>(), {{"_targetTag", "Player"}});
        coin->SetActive(true);
        return coin;
    };
    // The runner stands at x = 0, so the coins are 4 and 6 units away from it, one on either side
    // of the capture distance.
    Node* nearCoin = makeCoin(4.0f);
    Node* farCoin = makeCoin(6.0f);
    const float dt = 1.0f / 60.0f;
    Frames(1, dt);
    // In one frame the near coin is pulled to the runner first and from there to the counter, each
    // time by dt * 5, or 1/12 of the way. The first pull takes x from 4 to about 3.67. Swapping
    // the two would give another point.
    Vec3 homed =
        Math::Lerp(Math::Lerp(Vec3(4, 0, 50), runner->Position(), dt * 5), counterPoint, dt * 5);
    Vec3 drifted = Math::Lerp(Vec3(6, 0, 50), counterPoint, dt * 5);
    EXPECT_NEAR(glm::distance(nearCoin->Position(), homed), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(farCoin->Position(), drifted), 0.0f, 1e-3f);
    // Each frame removes 1/12 of the remaining distance, so after 200 frames practically nothing
    // of it is left.
    Frames(200, dt);
    EXPECT_FALSE(farCoin->ActiveSelf()) << "hidden once it reaches the counter point";
}

TEST_F(PropsTest, ARotatorTurnsOncePerRunOrEndlesslyWhenLooped) {
    auto makeRotator = [&](bool loop) {
        Node* node = MakeNode(loop ? "Looped" : "Once");
        node->SetActive(false);
        Registry::Apply(*node->AddComponent<ObjectRotateControl>(), {{"_isLoop", loop},
                                                                     {"_rotateEaseType", "Linear"},
                                                                     {"_rotateValue", {0, 360, 0}},
                                                                     {"_rotateSpeed", 2.0f}});
        node->SetActive(true);
        return node;
    };
    Node* once = makeRotator(false);
    Node* looped = makeRotator(true);
    // Directions are compared rather than angles, because a full turn of 360 degrees and no turn
    // at all face the same way.
    auto facing = [](Node* n) { return n->Rotation() * Vec3(0, 0, 1); };
    Frames(30, 1.0f / 60.0f);  // 0.5 s: a quarter turn
    EXPECT_NEAR(glm::distance(facing(looped), Vec3(1, 0, 0)), 0.0f, 0.05f);
    // One turn takes 2 s, so 3.5 s is 1.75 turns and the looped node faces -x. At 4.5 s it has
    // made 2.25 turns and faces +x again.
    Frames(180, 1.0f / 60.0f);  // 3.5 s: the single run has ended, the loop is three quarters on
    EXPECT_NEAR(glm::distance(facing(once), Vec3(0, 0, 1)), 0.0f, 0.05f);
    EXPECT_NEAR(glm::distance(facing(looped), Vec3(-1, 0, 0)), 0.0f, 0.05f);
    Frames(60, 1.0f / 60.0f);  // 4.5 s
    EXPECT_NEAR(glm::distance(facing(once), Vec3(0, 0, 1)), 0.0f, 0.05f);
    EXPECT_NEAR(glm::distance(facing(looped), Vec3(1, 0, 0)), 0.0f, 0.05f);
}
