/*
 * Checks which virtual camera the brain shows on the real camera, and how it gets there. Each test
 * sets up virtual cameras by priority, runs frames, then reads the position and lens of the main
 * camera, which the brain writes. Changes to priorities, targets or impulses therefore show only
 * after a frame has run. Blends and damping are stepped with long, exact frame times so that the
 * expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/camera/CameraBrain.h"
#include "host/camera/ImpulseSource.h"
#include "host/camera/VirtualCamera.h"
#include "host/graphics/Camera.h"
#include "tests/HostFixture.h"

using namespace host;

class VirtualCameraTest : public HostFixture {
protected:
    // The camera and its brain share one node, so the position read by Shown is the one the brain
    // drives.
    VirtualCameraTest() {
        Node* node = MakeNode("Main Camera");
        node->tag = "MainCamera";
        camera = node->AddComponent<Camera>();
        brain = node->AddComponent<CameraBrain>();
    }

    // Priority, position and lens are all set before the caller runs a frame, so the brain never
    // shows a half-made camera.
    VirtualCamera* MakeCamera(const char* name, int priority, Vec3 position, float fov = 60.0f) {
        auto* vcam = MakeNode(name)->AddComponent<VirtualCamera>();
        vcam->SetPriority(priority);
        vcam->GetNode().SetPosition(position);
        vcam->lens.fieldOfView = fov;
        return vcam;
    }

    Vec3 Shown() const { return camera->GetNode().Position(); }

    Camera* camera;
    CameraBrain* brain;
};

TEST_F(VirtualCameraTest, ShowsTheEnabledCameraOfHighestPriority) {
    VirtualCamera* low = MakeCamera("low", 1, {1, 0, 0});
    VirtualCamera* high = MakeCamera("high", 2, {2, 0, 0}, 40.0f);
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), high);
    EXPECT_EQ(Shown(), Vec3(2, 0, 0)) << "the first camera shown is cut to";
    EXPECT_EQ(camera->fieldOfView, 40.0f);

    brain->defaultBlendTime = 0.0f;
    // Disabling takes the camera out of the choice although its priority is still the highest.
    high->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), low);
    EXPECT_EQ(Shown(), Vec3(1, 0, 0)) << "a blend time of 0 cuts";

    VirtualCamera* same = MakeCamera("same", 1, {3, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), same) << "among equal priorities the latest enabled wins";

    brain->applyLens = false;
    camera->fieldOfView = 70.0f;
    Frames(1);
    EXPECT_EQ(camera->fieldOfView, 70.0f) << "the lens is left to another component";
}

TEST_F(VirtualCameraTest, BlendsEaseInOutOverTheDefaultBlendTime) {
    VirtualCamera* from = MakeCamera("from", 2, {0, 0, 0}, 60.0f);
    VirtualCamera* to = MakeCamera("to", 1, {10, 0, 0}, 40.0f);
    brain->defaultBlendTime = 1.0f;
    Frames(1);
    // Both priorities change with no frame between them, so the brain sees a single switch.
    from->SetPriority(1);
    to->SetPriority(2);
    Frames(1, 0.25f);  // the switch: still the old shot
    EXPECT_NEAR(Shown().x, 0.0f, 1e-5f);
    EXPECT_TRUE(brain->IsBlending());
    // Smoothstep: 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, and of 10 units that is 1.5625.
    Frames(1, 0.25f);  // a quarter of the way in time, eased: 0.15625 of the way
    EXPECT_NEAR(Shown().x, 1.5625f, 1e-4f);
    Frames(1, 0.25f);  // halfway
    EXPECT_NEAR(Shown().x, 5.0f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 1e-4f);
    // Two more quarters complete the 1 s, after which the target shot is shown exactly.
    Frames(2, 0.25f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Shown(), Vec3(10, 0, 0));
    EXPECT_EQ(camera->fieldOfView, 40.0f);
}

TEST_F(VirtualCameraTest, FollowsAndLooksAtTargetsWithDamping) {
    Node* runner = MakeNode("runner");
    VirtualCamera* vcam = MakeCamera("follow", 1, {0, 0, 0});
    vcam->follow = runner;
    vcam->followOffset = {0, 5, -10};
    vcam->followDamping = 0.5f;
    vcam->lookAt = runner;
    Frames(1);
    EXPECT_EQ(Shown(), Vec3(0, 5, -10)) << "the first update snaps to the target";
    EXPECT_NEAR(glm::distance(camera->GetNode().Forward(), glm::normalize(Vec3(0, -5, 10))), 0.0f,
                1e-4f);

    runner->SetPosition({0, 0, 10});
    // The step equals the damping time, so 1/e of the gap of 10 remains: z = -10 + 6.32 = -3.68.
    Frames(1, 0.5f);  // one time constant: 1 - 1/e of the way
    EXPECT_NEAR(Shown().z, -10.0f + 10.0f * (1.0f - std::exp(-1.0f)), 1e-3f);
    // Each further frame leaves 1/e of what remained, so the gap soon falls far below the
    // tolerance.
    Frames(60, 0.5f);
    EXPECT_NEAR(Shown().z, 0.0f, 1e-3f);
}

TEST_F(VirtualCameraTest, ImpulsesShakeTheShownCameraAndDieOut) {
    MakeCamera("shot", 1, {0, 0, 0});
    auto* source = MakeNode("brick")->AddComponent<ImpulseSource>();
    Frames(1);
    source->GenerateImpulse({1, 0, 0});
    // The shake may swing either way and pass through 0 in any one frame, so the largest size over
    // several frames is kept.
    float largest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        largest = std::max(largest, std::abs(Shown().x));
        EXPECT_EQ(Shown().y, 0.0f) << "the shake runs along the impulse's velocity";
    }
    EXPECT_GT(largest, 0.1f);
    // Exactly the resting place again: the shake is an offset on top of the shot and must leave no
    // drift behind.
    Frames(12);
    EXPECT_EQ(Shown(), Vec3(0, 0, 0)) << "the impulse has died out";
}
