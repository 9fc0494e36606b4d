/*
 * Feeds pointer events to an InputSystem in a test world and checks which touch, release, swipe
 * and drag events come out. The fixture subscribes to all four and stores what it hears in
 * counters and lists, which add up over a whole test. Tests queue pointer events, run a frame and
 * only then look at the results. Swipes are judged by world axes and drags are reported in pixels,
 * yet neither is raised without a main camera.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/control/InputSystem.h"
#include "host/graphics/Camera.h"
#include "tests/HostFixture.h"

using namespace host;
using Direction = InputSystem::SwipeDirection;

class InputSystemTest : public HostFixture {
protected:
    // Makes no camera, so that a test can begin without one.
    void SetUp() override {
        world.SetScreenSize({1024, 1024});
        input = MakeNode("input")->AddComponent<InputSystem>();
        input->OnTouch.Add([this] { ++touches; });
        input->OnRelease.Add([this] { ++releases; });
        input->OnSwipe.Add([this](Direction d) { swipes.push_back(d); });
        input->OnDragAction.Add([this](Vec2 delta) { drags.push_back(delta); });
    }

    /// An orthographic main camera looking along +z: 128 pixels per world unit, exactly.
    Camera* MakeCamera() {
        Node* node = MakeNode("camera");
        node->tag = "MainCamera";
        node->SetPosition({0, 0, -10});
        auto* camera = node->AddComponent<Camera>();
        camera->orthographic = true;
        // Half the view's height: 8 units over 1024 pixels give the 128 pixels per unit.
        camera->orthographicSize = 4.0f;
        return camera;
    }

    // Press, move and release all fall in one frame, and the release repeats the last position.
    void Gesture(Vec2 from, Vec2 to) {
        world.PushPointer({PointerAction::Down, from});
        world.PushPointer({PointerAction::Move, to});
        world.PushPointer({PointerAction::Up, to});
        Frames(1);
    }

    InputSystem* input = nullptr;
    int touches = 0;
    int releases = 0;
    std::vector<Direction> swipes;
    std::vector<Vec2> drags;
};

TEST_F(InputSystemTest, SwipesFollowTheDominantWorldAxis) {
    MakeCamera();
    struct Case {
        Vec2 move;  // pixels
        std::optional<Direction> swipe;
    };
    // The longer axis wins: {10, 100} is about 0.08 by 0.78 units, so Up. Equal lengths give no
    // swipe.
    const Case cases[] = {
        {{0, 0}, std::nullopt},         // a tap
        {{128, 64}, Direction::Right},  // one unit right, half a unit up
        {{-128, 50}, Direction::Left}, {{10, 100}, Direction::Up},
        {{0, -50}, Direction::Down},   {{128, 128}, std::nullopt},  // exactly diagonal
        {{-64, 64}, std::nullopt},
    };
    Vec2 start{512, 512};
    for (const Case& c : cases) {
        // Only the swipes are cleared; touches and releases run on to the totals below.
        swipes.clear();
        Gesture(start, start + c.move);
        if (c.swipe)
            EXPECT_EQ(swipes, std::vector<Direction>{*c.swipe}) << c.move.x << "," << c.move.y;
        else
            EXPECT_TRUE(swipes.empty()) << c.move.x << "," << c.move.y;
    }
    // One for each of the seven cases, including the tap and the diagonals that gave no swipe.
    EXPECT_EQ(touches, 7);
    EXPECT_EQ(releases, 7);
}

TEST_F(InputSystemTest, DragsDeliverTheRawPixelDelta) {
    MakeCamera();
    world.PushPointer({PointerAction::Down, {100, 100}});
    world.PushPointer({PointerAction::Move, {110, 100}});
    world.PushPointer({PointerAction::Move, {125, 100}});
    Frames(1);
    // Each delta is taken from the previous position, so 125 gives 15 and not 25, and two moves in
    // one frame stay two drags.
    EXPECT_EQ(drags, (std::vector<Vec2>{{10, 0}, {15, 0}}));
}

TEST_F(InputSystemTest, WithoutAMainCameraEventsAreIgnoredUntilOneExists) {
    // 300 pixels to the right, which would be a clear swipe if there were a camera.
    Gesture({100, 100}, {400, 100});
    EXPECT_EQ(touches + releases, 0);
    EXPECT_TRUE(swipes.empty());
    EXPECT_TRUE(drags.empty());

    // The same InputSystem must pick up a camera that appears later.
    MakeCamera();
    world.PushPointer({PointerAction::Down, {100, 100}});
    Frames(1);
    EXPECT_EQ(touches, 1);
}
