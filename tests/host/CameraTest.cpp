/*
 * Checks the camera's mapping between screen and world, the world bounds of a mesh renderer, and
 * the rule by which the main camera is chosen. That choice depends on tags, activity, tree order
 * and the running world, so those tests change one condition at a time and ask again after each.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/graphics/Camera.h"
#include "host/graphics/Mesh.h"
#include "tests/HostFixture.h"

using namespace host;

using CameraTest = HostFixture;

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Node* node = MakeNode("cam");
    node->tag = "MainCamera";
    node->SetPosition({0, 5, -10});
    node->SetEulerAngles({20, 10, 0});
    auto* camera = node->AddComponent<Camera>();
    world.SetScreenSize({1080, 1920});
    ASSERT_EQ(Camera::Main(), camera);

    // The middle pixel of a 1080 by 1920 screen looks straight ahead, so z = 4 must land four
    // units along the camera's forward direction.
    Vec3 centre = camera->ScreenToWorldPoint({540, 960, 4});
    EXPECT_NEAR(glm::distance(centre, node->Position() + node->Forward() * 4.0f), 0.0f, 1e-4f);
    // The same pixel and depth must survive the trip in both projections, within a hundredth.
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        Vec3 world = camera->ScreenToWorldPoint({100, 1500, 7});
        Vec3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(glm::distance(back, Vec3(100, 1500, 7)), 0.0f, 1e-2f);
    }
}

TEST_F(CameraTest, RendererBoundsFollowTheTransform) {
    Node* node = MakeNode("box");
    node->AddComponent<MeshFilter>()->mesh = MeshKind::Capsule;
    auto* renderer = node->AddComponent<MeshRenderer>();
    node->SetPosition({1, 2, 3});
    node->SetLocalScale({2, 1, 1});
    Bounds bounds = renderer->WorldBounds();
    EXPECT_NEAR(glm::distance(bounds.center, Vec3(1, 2, 3)), 0.0f, 1e-5f);
    // The capsule is 1 by 2 by 1 unscaled, so doubling x gives 2 by 2 by 1.
    EXPECT_NEAR(glm::distance(bounds.size, Vec3(2, 2, 1)), 0.0f, 1e-5f);
}

// The main camera is the first camera, in the order of the scene trees, that is the first camera
// on an active node tagged "MainCamera" and is enabled; every change below moves the answer.
TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedNodeInTreeOrder) {
    Node* first = MakeNode("first");
    Node* second = MakeNode("second");
    Node* untagged = MakeNode("untagged");
    for (Node* node : {first, second}) node->tag = "MainCamera";
    auto* a = first->AddComponent<Camera>();
    auto* b = second->AddComponent<Camera>();
    untagged->AddComponent<Camera>();
    Frames(1);
    struct Step {
        const char* change;
        std::function<void()> apply;
        // The camera expected once the change is applied; null when none qualifies.
        Camera* main;
    };
    // The steps build on each other, so their order matters. In the last one the second node still
    // carries an enabled camera, but its first camera is disabled, so no main camera is left.
    const Step steps[] = {
        {"both tagged: the first in the tree", [] {}, a},
        {"the first disabled", [&] { a->SetEnabled(false); }, b},
        // Enabled again after the second: still the first in the tree.
        {"the first enabled again", [&] { a->SetEnabled(true); }, a},
        {"the first's node inactive", [&] { first->SetActive(false); }, b},
        {"both nodes inactive", [&] { second->SetActive(false); }, nullptr},
        {"the first's node active again", [&] { first->SetActive(true); }, a},
        {"the first untagged", [&] { first->tag = "Untagged"; }, nullptr},
        {"the second active again", [&] { second->SetActive(true); }, b},
        // A disabled first camera on a node hides an enabled second one on it.
        {"a disabled camera ahead on the second's node",
         [&] {
             b->SetEnabled(false);
             // The new camera is enabled, yet it comes after the disabled one on the node. The
             // search looks at the first camera only and gives up on this node.
             second->AddComponent<Camera>();
         },
         nullptr},
        {"the first tagged again", [&] { first->tag = "MainCamera"; }, a},
        {"the first destroyed", [&] { world.DestroyImmediate(first); }, nullptr},
    };
    for (const Step& step : steps) {
        step.apply();
        // Asked both right after the change and a frame later, so an answer that is only refreshed
        // by a frame fails here, and one that a frame spoils fails below.
        EXPECT_EQ(Camera::Main(), step.main) << step.change;
        Frames(1);
        EXPECT_EQ(Camera::Main(), step.main) << step.change << ", a frame later";
    }
}

TEST_F(CameraTest, MainBelongsToTheRunningWorld) {
    Node* node = MakeNode("cam");
    node->tag = "MainCamera";
    auto* camera = node->AddComponent<Camera>();
    {
        World other;
        Scene& otherScene = other.CreateScene("Other");
        (void)otherScene;
        Node* elsewhere = other.CreateNode("cam");
        elsewhere->tag = "MainCamera";
        auto* otherCamera = elsewhere->AddComponent<Camera>();
        // Running a frame makes this world the current one, and its own tagged camera becomes the
        // main one.
        other.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(Camera::Main(), otherCamera);
        // The older world takes over again by running, although the newer one is still alive.
        Frames(1);
        EXPECT_EQ(Camera::Main(), camera);
    }
    // Asked once more after the other world is gone, whose end must not leave its camera behind as
    // the answer.
    Frames(1);
    EXPECT_EQ(Camera::Main(), camera);
}
