// The game's own content played in a real window: key and game controller events pushed into
// SDL's queue travel the window's whole input path (event loop, window input, steering, the
// interface) as a player's would.  Needs a display: ctest runs it under xvfb-run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/camera/CameraController.h"
#include "game/control/Movement.h"
#include "game/flow/GameC.h"
#include "game/save/SaveLoadSystem.h"
#include "game/stack/Inventory.h"
#include "host/app/Host.h"
#include "host/prefs/Prefs.h"
#include "host/render/GameWindow.h"
#include "host/render/RenderRuns.h"

namespace {

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Stick(Sint16 x) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    event.caxis.value = x;
    return event;
}

SDL_Event ControllerButton(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = button;
    return event;
}

/// A script of steps, each run before a frame until it says it is done.
class Script {
public:
    void Then(std::function<bool()> step) { _steps.push_back(std::move(step)); }
    /// Runs the current step; false once every step is done (the run stops).
    bool BeforeFrame() {
        if (++_frames > 3000) return false;  // a step that never ends fails the test below
        while (_next < _steps.size() && _steps[_next]()) ++_next;
        return _next < _steps.size();
    }
    bool Finished() const { return _next == _steps.size(); }
    std::size_t StepsDone() const { return _next; }

private:
    std::vector<std::function<bool()>> _steps;
    std::size_t _next = 0;
    int _frames = 0;
};

/// A step that pushes the events, then waits `frames` frames.
std::function<bool()> PushThenWait(std::vector<SDL_Event> events, int frames) {
    return [events, frames, left = frames + 1]() mutable {
        if (left == frames + 1)
            for (SDL_Event& event : events) SDL_PushEvent(&event);
        return --left <= 0;
    };
}

class WindowPlayTest : public ::testing::Test {
protected:
    WindowPlayTest() {
        prefs = std::filesystem::temp_directory_path() / "brickrun-window-prefs.json";
        std::filesystem::remove(prefs);
        options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
        options.prefs = prefs;
    }
    ~WindowPlayTest() override { std::filesystem::remove(prefs); }

    /// How far the runner is along its own right axis from `from`, world units.
    static float RightOf(const host::Vec3& from) {
        host::Node& runner = Inventory::Instance()->GetNode();
        return glm::dot(runner.Position() - from, runner.Right());
    }

    std::filesystem::path prefs;
    host::HostOptions options;
};

}  // namespace

TEST_F(WindowPlayTest, KeysAndAControllerSteerStartTheRunAndPressTheResultPanel) {
    if (!host::DisplayNamed()) GTEST_SKIP() << "no display (ctest runs this under xvfb-run)";
    host::Host game(options);
    std::string whyNot;
    auto window = host::GameWindow::Open("brickrun test", options.screen, {}, whyNot);
    if (!window) GTEST_SKIP() << "no window: " << whyNot;
    game.GetWorld().SetScreenSize(window->DrawableSize());
    game.Start();

    Script script;
    host::Vec3 start(0.0f);
    float afterKey = 0.0f, afterStick = 0.0f;
    bool controlBeforeKey = true, controlAfterKey = false;
    script.Then([] {
        return CameraController::Exists() && CameraController::Instance()->isPlayerCanControll;
    });
    script.Then([&] {
        start = Inventory::Instance()->GetNode().Position();
        controlBeforeKey =
            Inventory::Instance()->GetNode().GetComponent<Movement>()->IsPlayerControll();
        return true;
    });
    script.Then(PushThenWait({Key(SDL_KEYDOWN, SDLK_RIGHT)}, 15));
    script.Then(PushThenWait({Key(SDL_KEYUP, SDLK_RIGHT)}, 2));
    script.Then([&] {
        afterKey = RightOf(start);
        controlAfterKey =
            Inventory::Instance()->GetNode().GetComponent<Movement>()->IsPlayerControll();
        start = Inventory::Instance()->GetNode().Position();
        return true;
    });
    script.Then(PushThenWait({Stick(-30000)}, 15));
    script.Then(PushThenWait({Stick(0)}, 2));
    script.Then([&] {
        afterStick = RightOf(start);
        GameC::Instance()->LevelEnd(true);
        return true;
    });
    script.Then(PushThenWait({}, 20));  // the win panel fades in
    script.Then(PushThenWait({ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
                              ControllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)},
                             2));
    script.Then(PushThenWait({Key(SDL_KEYDOWN, SDLK_F11), Key(SDL_KEYUP, SDLK_F11)}, 5));

    host::WindowRunLimits limits;
    limits.beforeFrame = [&script] { return script.BeforeFrame(); };
    EXPECT_EQ(host::RunInWindow(game, *window, limits), 0);
    ASSERT_TRUE(script.Finished()) << "stuck at step " << script.StepsDone();

    EXPECT_FALSE(controlBeforeKey) << "the run waits for the first input";
    EXPECT_TRUE(controlAfterKey) << "the first steering key starts the run";
    EXPECT_GT(afterKey, 0.3f) << "the Right key steers right";
    EXPECT_LT(afterStick, -0.3f) << "the stick pushed left steers left";
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1) << "the controller's A pressed Continue";
    EXPECT_TRUE(window->Fullscreen()) << "F11 went full screen";

    host::Prefs kept(prefs);
    SDL_Rect windowed = window->WindowedRect();
    EXPECT_EQ(kept.GetInt("WindowWidth"), windowed.w) << "the window's size is kept";
    EXPECT_EQ(kept.GetInt("WindowHeight"), windowed.h);
    auto placement = host::WindowPlacement::FromPrefs(kept);
    ASSERT_TRUE(placement.rect);
    EXPECT_EQ(placement.rect->x, windowed.x);
}
