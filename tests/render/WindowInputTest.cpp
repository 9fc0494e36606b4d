// Mouse, touch and key events of the window reach the world's pointer handlers and key event,
// in the world's screen pixels with y up.
#include <gtest/gtest.h>

#include <vector>

#include "host/render/WindowInput.h"
#include "tests/HostFixture.h"

namespace {

// Records what the handlers are given: positions for presses and releases, but movement since the
// last event for drags.
struct PointerLog : host::Behaviour,
                    host::IPointerDownHandler,
                    host::IDragHandler,
                    host::IPointerUpHandler {
    std::vector<host::Vec2> downs, drags, ups;
    void OnPointerDown(const host::PointerEventData& data) override {
        downs.push_back(data.position);
    }
    void OnDrag(const host::PointerEventData& data) override { drags.push_back(data.delta); }
    void OnPointerUp(const host::PointerEventData& data) override { ups.push_back(data.position); }
};

// `which` tells a real mouse from the echo SDL makes of a touch, which carries
// `SDL_TOUCH_MOUSEID`. The default of 0 stands for a real mouse. Coordinates are window points
// with y down.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Unlike the mouse events, SDL's touch coordinates are fractions of the window from 0 to 1, with y
// still measured from the top.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class WindowInputTest : public HostFixture {
protected:
    WindowInputTest() {
        // A window drawn at half the design size: window points map onto 720 × 1280 pixels.
        world.SetScreenSize({720.0f, 1280.0f});
        input.SetWindowSize({360.0f, 640.0f});
        log = MakeNode("Pointer")->AddComponent<PointerLog>();
        Frames(1);
    }

    // Hands over the whole batch before running one frame, so events in one call share a frame and
    // events in separate calls fall in successive frames.
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events) input.Feed(event, world);
        Frames(1);
    }

    host::WindowInput input;
    PointerLog* log;
};

TEST_F(WindowInputTest, MousePressDragReleaseBecomePointerDownDragDeltasAndUp) {
    Feed({MouseMotion(10, 10)});  // moving without a press drags nothing
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 600)});
    // Both moves arrive in the same frame, and the test expects two separate drags rather than one
    // merged delta.
    Feed({MouseMotion(110, 600), MouseMotion(130, 590)});
    Feed({MouseButton(SDL_MOUSEBUTTONUP, 130, 590)});

    // The press at y 600 in a window 640 high lands at (640 - 600) * 2 = 80. The second move goes
    // 20 points right and 10 up the window, so its delta is (40, 20), positive in y because the
    // world's y points up.
    ASSERT_EQ(log->downs.size(), 1u);
    EXPECT_EQ(log->downs[0], host::Vec2(200.0f, 80.0f));  // y flipped, scaled by two
    ASSERT_EQ(log->drags.size(), 2u);
    EXPECT_EQ(log->drags[0], host::Vec2(20.0f, 0.0f));
    EXPECT_EQ(log->drags[1], host::Vec2(40.0f, 20.0f));
    ASSERT_EQ(log->ups.size(), 1u);
    EXPECT_EQ(log->ups[0], host::Vec2(260.0f, 100.0f));
    EXPECT_FALSE(world.PointerPressed());
}

// Finger 7 goes down first and owns the pointer; finger 8 and the echoed mouse press must add no
// events of their own. The press lands at 0.5 * 720 = 360 and (1 - 0.75) * 1280 = 320, and the
// move of 0.05 of the width gives a drag of 36, compared loosely because the fractions are not
// exact in floating point.
TEST_F(WindowInputTest, OneFingerPlaysAndItsMouseEchoIsIgnored) {
    Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.75f),
          MouseButton(SDL_MOUSEBUTTONDOWN, 180, 480, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)});
    Feed({Finger(SDL_FINGERMOTION, 7, 0.55f, 0.75f), Finger(SDL_FINGERMOTION, 8, 0.2f, 0.1f)});
    Feed({Finger(SDL_FINGERUP, 8, 0.2f, 0.1f), Finger(SDL_FINGERUP, 7, 0.55f, 0.75f)});

    ASSERT_EQ(log->downs.size(), 1u);
    EXPECT_EQ(log->downs[0], host::Vec2(360.0f, 320.0f));
    ASSERT_EQ(log->drags.size(), 1u);
    EXPECT_NEAR(log->drags[0].x, 36.0f, 1e-3f);
    EXPECT_EQ(log->ups.size(), 1u);
}

TEST_F(WindowInputTest, LosingFocusMidDragEndsThePress) {
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 600), MouseMotion(120, 600)});
    // No button-up event is fed here, so the release has to use the last known position: (120,
    // 600) becomes (240, 80). The frame after it lets the handler receive the release.
    input.ReleasePointer(world);
    Frames(1);
    ASSERT_EQ(log->ups.size(), 1u);
    EXPECT_EQ(log->ups[0], host::Vec2(240.0f, 80.0f));
    EXPECT_FALSE(world.PointerPressed());
}

// SDL marks auto-repeated key presses with a nonzero `repeat`, and only the first press and the
// release may come through. The expected 'r' works because SDL's keycode for a letter key is its
// lowercase character.
TEST_F(WindowInputTest, KeysReachTheWorldWithoutRepeats) {
    std::vector<std::pair<int, bool>> keys;
    world.OnKey.Add([&](int key, bool down) { keys.emplace_back(key, down); });
    SDL_Event press{}, repeat{}, release{};
    press.type = repeat.type = SDL_KEYDOWN;
    release.type = SDL_KEYUP;
    press.key.keysym.sym = repeat.key.keysym.sym = release.key.keysym.sym = SDLK_r;
    repeat.key.repeat = 1;
    Feed({press, repeat, release});
    EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{'r', true}, {'r', false}}));
}

}  // namespace
