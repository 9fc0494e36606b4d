/*
 * Checks how the runner moves: the band that keeps it on its ground piece, the forward drive and
 * the sideways drag. Each test puts down ground, builds a runner and steps the world so that it
 * lands and picks up its band. Tests of the drive or of an accepted drag then raise the start
 * event, which is static and so must be raised again for each new runner. Pointer input is queued
 * in the world and takes effect in the steps or frames run afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/control/InputSystem.h"
#include "game/control/MoveForward.h"
#include "game/control/MoveSideways.h"
#include "game/control/Movement.h"
#include "game/house/Finish.h"
#include "game/ui/tutorial/TutorialController.h"
#include "host/content/Registry.h"
#include "host/graphics/Camera.h"
#include "host/graphics/Mesh.h"
#include "tests/host/physics/PhysicsFixture.h"

using namespace host;

class MovementTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // The width is the base of the drag tests: 180 of 1080 pixels is a sixth of the screen.
        world.SetScreenSize({1080, 1920});
        Node* camera = MakeNode("camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        MakeNode("input")->AddComponent<InputSystem>();
    }

    /// A ground piece tagged "Ground", `width` across x, its top at y = 0.
    void MakeGround(float centreX, float width) {
        // The box is 1 high, so a centre at y = -0.5 puts its top at 0. It reaches from z = -10 to
        // 190, long enough for the runs of the drive tests.
        MakeBox("ground", {centreX, -0.5f, 90}, {width, 1, 200}, false, "Ground");
    }

    /// The runner: a 1-unit box on a body with the three movement behaviours.
    Movement* MakeRunner(Vec3 position, float speedMove = 50.0f, float maxForwardSpeed = 10.0f) {
        // The node stays inactive until its components are added and their fields applied, so the
        // behaviours become active with the test's values already in place.
        Node* node = MakeNode("runner");
        node->SetActive(false);
        node->tag = "Player";
        node->SetPosition(position);
        node->AddComponent<MeshFilter>();
        node->AddComponent<BoxCollider>();
        node->AddComponent<RigidBody>()->SetConstraints(FreezeRotation);
        Registry::Apply(*node->AddComponent<MoveForward>(),
                        {{"_speedMove", speedMove}, {"_maxForwardSpeed", maxForwardSpeed}});
        node->AddComponent<MoveSideways>();
        auto* movement = node->AddComponent<Movement>();
        // These limits lie far outside the positions used in the tests, so it is the ground band
        // that stops the runner and not the clamp fields.
        Registry::Apply(*movement, {{"_minClamp", -100.0f}, {"_maxClamp", 100.0f}});
        node->SetActive(true);
        return movement;
    }

    void Start() { Velmar::UI::TutorialController::StartPlayingEvent.Raise(true); }

    // Queues a whole press, move and release starting at mid-screen. Nothing moves until the
    // caller runs a step or a frame, and the entire drag is then handled together.
    void Drag(float pixels) {
        world.PushPointer({PointerAction::Down, {540, 500}});
        world.PushPointer({PointerAction::Move, {540 + pixels, 500}});
        world.PushPointer({PointerAction::Up, {540 + pixels, 500}});
    }
};

TEST_F(MovementTest, WaitsForTheStartEventYetHoldsTheGroundBand) {
    MakeGround(2, 8);
    Movement* runner = MakeRunner({2, 0.5f, 0});
    Node& node = runner->GetNode();
    Steps(10);  // lands: the band becomes [-1.5, 5.5]

    // The start event has not been raised, so this drag must leave x alone and the drive must
    // leave z at 0.
    Drag(300);
    Steps(30);
    EXPECT_NEAR(node.Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(node.Position().z, 0.0f, 1e-3f);
    EXPECT_FALSE(runner->IsPlayerControll());

    // The band works even before the start. The ground spans x from -2 to 6, and half the runner's
    // width comes off each side, so 10 is pulled back to 5.5 and -5 to -1.5 within one step.
    node.SetPosition({10, 0.5f, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(node.Position().x, 5.5f);
    node.SetPosition({-5, 0.5f, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(node.Position().x, -1.5f);
}

TEST_F(MovementTest, OnATrackAlongXTheBandHoldsInWorldZ) {
    // A ground piece turned a quarter turn: its right axis is world -z, it spans z in [-1, 7].
    BoxCollider* ground = MakeBox("ground", {50, -0.5f, 3}, {8, 1, 200}, false, "Ground");
    // After the turn the 200-unit length lies along x, from -50 to 150, so the runner at x = 0
    // still stands on the piece.
    ground->GetNode().SetEulerAngles({0, 90, 0});
    Movement* runner = MakeRunner({0, 0.5f, 3});
    Node& node = runner->GetNode();
    node.SetEulerAngles({0, 90, 0});
    Steps(10);
    ASSERT_TRUE(runner->IsHorizontal());

    // The ground's z range of -1 to 7, less half a unit at each end, gives a band of -0.5 to 6.5.
    // The last check shows that x, now the running direction, is not clamped.
    node.SetPosition({0, 0.5f, 10});
    Steps(1);
    EXPECT_NEAR(node.Position().z, 6.5f, 1e-4f);
    node.SetPosition({0, 0.5f, -3});
    Steps(1);
    EXPECT_NEAR(node.Position().z, -0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(node.Position().x, 0.0f);
}

TEST_F(MovementTest, ImpulseDriveReachesAndKeepsTheSpeedCap) {
    MakeGround(0, 8);
    Movement* runner = MakeRunner({0, 0.5f, 0});
    Steps(5);
    Start();
    float fastest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // The highest speed is tracked over all 150 steps because a single overshoot would not
        // show in the final velocity.
        fastest = std::max(fastest, runner->Rb()->Velocity().z);
    }
    EXPECT_LE(fastest, 10.0f + 1e-4f);
    EXPECT_GT(runner->Rb()->Velocity().z, 9.5f);
    EXPECT_GT(runner->GetNode().Position().z, 20.0f);

    // A speed set from outside above the cap must be brought down to it within one step, so the
    // cap limits the velocity itself and not just the drive's own impulses.
    runner->Rb()->SetVelocity({0, 0, 12});
    Steps(1);
    EXPECT_LE(runner->Rb()->Velocity().z, 10.0f + 1e-4f);
}

// A sixth of a floor 6 wide is 1 unit, reached in a frame of 0.02 s. The same drag in a frame of
// 0.01 s gives half of that, so the movement depends on the frame's length.
TEST_F(MovementTest, DragOfAScreenShareMovesThatShareOfTheFloor) {
    struct Case {
        float frameSeconds;
        float expected;
    };
    for (Case c : {Case{0.02f, 1.0f}, Case{0.01f, 0.5f}}) {
        MakeGround(0, 6);
        // A drive speed of 0 leaves the drag as the only thing that moves the runner.
        Movement* runner = MakeRunner({0, 0.5f, 0}, 0.0f);
        Steps(5);
        Start();
        float before = runner->GetNode().Position().x;
        Drag(180);  // 180 of 1080 pixels, floor 6 wide
        Frames(1, c.frameSeconds);
        EXPECT_NEAR(runner->GetNode().Position().x - before, c.expected, 1e-3f) << c.frameSeconds;
        // Both objects go before the next case, which would otherwise find a second runner and a
        // second ground piece in the same place.
        world.DestroyImmediate(&runner->GetNode());
        world.DestroyImmediate(world.FindWithTag("Ground"));
    }
}

TEST_F(MovementTest, FinishTriggerStopsTheDriveAndTheRunnerCoasts) {
    MakeGround(0, 8);
    BoxCollider* finish = MakeBox("finish", {0, 1, 12}, {8, 4, 1}, true);
    finish->GetNode().AddComponent<Finish>();
    Movement* runner = MakeRunner({0, 0.5f, 0});
    Steps(5);
    Start();
    while (runner->IsPlayerControll() && world.GetClock().fixedTime < 10.0f) Steps(1);
    // The loop above also ends at 10 s of fixed time, so this tells a real crossing from a
    // timeout.
    ASSERT_FALSE(runner->IsPlayerControll());
    Node& node = runner->GetNode();
    // The trigger is centred at z = 12 and 1 deep, so its near face is at 11.5. The runner's front
    // touches it when its centre is at 11. The tolerance allows for the distance covered between
    // steps.
    EXPECT_NEAR(node.Position().z, 11.0f, 0.5f);

    float speed = runner->Rb()->Velocity().z;
    EXPECT_GT(speed, 5.0f);
    Steps(5);
    EXPECT_GT(runner->Rb()->Velocity().z, 0.0f);  // slowed by friction only
    EXPECT_LT(runner->Rb()->Velocity().z, speed);
    float x = node.Position().x;
    // After the finish a drag is ignored as it was before the start, while the body keeps rolling
    // on.
    Drag(180);
    Steps(1);
    EXPECT_NEAR(node.Position().x, x, 1e-4f);
}

TEST_F(MovementTest, TheBandAndTheDragsHoldOnAGroundPieceTurnedAnyWay) {
    // A piece 8 wide centred at (2, 3), turned about the vertical; the runner (1 wide) runs
    // along the piece's length, so turned a quarter turn with it for a piece along world x.
    struct Case {
        float groundYaw;
        float runnerYaw;
        bool alongZ;  // the band holds in world z
    };
    for (Case c :
         {Case{0, 0, false}, Case{90, 90, true}, Case{180, 0, false}, Case{270, 90, true}}) {
        SCOPED_TRACE(c.groundYaw);
        BoxCollider* ground = MakeBox("ground", {2, -0.5f, 3}, {8, 1, 200}, false, "Ground");
        ground->GetNode().SetEulerAngles({0, c.groundYaw, 0});
        Movement* runner = MakeRunner({2, 0.5f, 3}, 0.0f);
        Node& node = runner->GetNode();
        node.SetEulerAngles({0, c.runnerYaw, 0});
        Steps(10);
        Start();
        auto across = [&] { return c.alongZ ? node.Position().z : node.Position().x; };
        float centre = c.alongZ ? 3.0f : 2.0f;
        EXPECT_NEAR(across(), centre, 1e-3f) << "the runner stands inside the band";

        Vec3 before = node.Position();
        Drag(180);  // a sixth of the screen: a sixth of the floor along the runner's right
        Steps(1);
        Vec3 moved = node.Position() - before;
        // The movement is measured along the runner's own right axis, so one expected value, 8 / 6
        // or about 1.33, serves all four turns whatever the sign of the world axis.
        EXPECT_NEAR(glm::dot(moved, node.Right()), 8.0f / 6.0f, 1e-3f);

        // Both pushes land well outside the piece. Half of 8 less half the runner's width leaves
        // 3.5 on either side of the centre, so for a band in x around 2 the runner comes back to
        // 5.5 or -1.5.
        for (float push : {10.0f, -10.0f}) {
            Vec3 out = node.Position();
            (c.alongZ ? out.z : out.x) = centre + push;
            node.SetPosition(out);
            Steps(1);
            EXPECT_NEAR(across(), centre + (push > 0 ? 3.5f : -3.5f), 1e-3f) << push;
        }
        world.DestroyImmediate(&node);
        world.DestroyImmediate(&ground->GetNode());
    }
}
