// Playing the game's own content without a finger: the interface's key shortcuts through the
// world's key events, and steering through the steering pointer (the path keys and game
// controllers take in a window).
#include "game/camera/CameraController.h"
#include "game/control/Movement.h"
#include "game/flow/QAConsole.h"
#include "game/save/SaveLoadSystem.h"
#include "game/stack/Inventory.h"
#include "game/ui/hud/LevelUI.h"
#include "game/ui/panels/LoseUI.h"
#include "game/ui/panels/SettingsUI.h"
#include "game/ui/panels/WinUI.h"
#include "host/input/Keys.h"
#include "host/input/Steering.h"
#include "tests/game/ui/InterfaceFixture.h"

using namespace Velmar::UI;

// Adds key presses and a fresh save to the interface fixture. Runner and RunnerPosition look up
// the current instance on each call, because a test may start several runs and each one replaces
// the nodes.
class KeyboardTest : public InterfaceFixture {
protected:
    /// A run from a fresh save.
    void StartFreshRun() {
        // The old run is destroyed before its file is removed, so nothing it might write while
        // shutting down can reach the new run.
        game.reset();
        std::filesystem::remove(prefsFile);
        StartRun();
    }

    // Down and up are queued ahead of the same frame, so a shortcut has to act on the key event;
    // looking only at whether the key is still held would miss it.
    void Press(int key) {
        World().PushKey(key, true);
        World().PushKey(key, false);
        Frames(1);
    }

    /// Runs frames until the camera director hands control to the player (the hint is up).
    void WaitForControlAllowed() {
        // Control comes some time after the level is in, so this is a separate wait, of at most
        // 600 frames or ten seconds at 60 a second. Exists is asked first because the condition
        // may run before the controller is there.
        ASSERT_TRUE(game->RunUntil(
            [] {
                return CameraController::Exists() &&
                       CameraController::Instance()->isPlayerCanControll;
            },
            600));
    }

    Movement& Runner() { return *Inventory::Instance()->GetNode().GetComponent<Movement>(); }
    host::Vec3 RunnerPosition() { return Inventory::Instance()->GetNode().Position(); }
};

// Every key gets a fresh save, since a win raises the stored counter and the checks for 0 and 1
// would fail from the second key on.
TEST_F(KeyboardTest, ResultPanelButtonsTakeReturnSpaceAndTheControllersA) {
    for (int key : {host::Keys::Return, host::Keys::Space, host::Keys::ControllerA}) {
        StartFreshRun();
        WinUI& win = Find<WinUI>();
        Press(key);
        EXPECT_EQ(SLS::Data().Game.Level.Value(), 0) << key << ": no panel is up, nothing happens";
        GameC::Instance()->LevelEnd(true);
        Press(key);
        Press(key);  // the button went off with the first press
        EXPECT_EQ(SLS::Data().Game.Level.Value(), 1) << key << ": one level per press";
        EXPECT_FALSE(win.continueButton->IsInteractable());
    }

    StartFreshRun();
    GameC::Instance()->LevelEnd(false);
    int restarts = 0;
    // Only a load of level index 0 adds to the count, so going on to another level would not pass
    // as a restart.
    GameC::Instance()->OnLevelStartLoading.Add([&](int level) { restarts += level == 0; });
    Press(host::Keys::Return);
    EXPECT_EQ(restarts, 1) << "Return on the lose panel restarts";
    EXPECT_FALSE(Find<LoseUI>().restartButton->IsInteractable());
}

// The key must obey the same on and off state as the button: pressed during a load it does
// nothing, and once the level is in it works again.
TEST_F(KeyboardTest, RRestartsTheLevelOnlyWhileTheRestartButtonIsOn) {
    StartRun();
    int loadsStarted = 0;
    GameC::Instance()->OnLevelStartLoading.Add([&](int) { ++loadsStarted; });
    Press('r');
    EXPECT_EQ(loadsStarted, 1);
    Press('r');
    EXPECT_EQ(loadsStarted, 1) << "the restart button is off during the load";
    WaitForLevel();
    Press('r');
    EXPECT_EQ(loadsStarted, 2);
}

// Both presses go through the same fade as a tap on the button, hence the 15 frames before each
// check.
TEST_F(KeyboardTest, EscapeOpensAndClosesTheSettingsPanel) {
    StartRun();
    SettingsUI& settings = Find<SettingsUI>();
    Press(host::Keys::Escape);
    Seconds(0.25f);
    EXPECT_TRUE(settings.settingsOpened);
    EXPECT_FLOAT_EQ(settings.underlayImage->color.a, 1.0f);
    Press(host::Keys::Escape);
    Seconds(0.25f);
    EXPECT_FALSE(settings.settingsOpened);
    EXPECT_FALSE(settings.vibrationButton->GetNode().ActiveSelf());
}

// While the console's field has the keyboard, its characters must not double as shortcuts: 'r'
// would otherwise restart the level and Escape open the settings.
TEST_F(KeyboardTest, KeysTypedIntoTheQAConsolePressNoButton) {
    QAConsole::SetAvailable(true);
    StartRun();
    QAConsole& console = Find<QAConsole>();
    Tap(*console.showQAConsoleButton);
    Tap(*console.levelInputField);
    int loadsStarted = 0;
    GameC::Instance()->OnLevelStartLoading.Add([&](int) { ++loadsStarted; });
    Press('r');
    Press(host::Keys::Escape);
    EXPECT_EQ(loadsStarted, 0);
    EXPECT_FALSE(Find<SettingsUI>().settingsOpened);
    // The switch is static, so it is put back for the tests that expect the console to be hidden.
    QAConsole::SetAvailable(false);
}

// Both runs must give the same movement, which ties the speed of keys and controllers to a finger
// drag of known length. The local constant Frames hides the fixture's method of that name, so the
// loop runs its frames through the game directly.
TEST_F(KeyboardTest, FirstSteeringInputStartsTheRunAndSteersAsTheSameDragWould) {
    // One run steered by a held key, one by a finger dragging the same pixels each frame.
    constexpr int Frames = 40;
    host::Vec3 steered(0.0f), dragged(0.0f);
    for (bool byKey : {true, false}) {
        StartRun();
        WaitForControlAllowed();
        ASSERT_FALSE(Runner().IsPlayerControll());
        host::Vec3 start = RunnerPosition();
        host::Steering steering;
        // The key is never released, so each Advance in the loop sees it held.
        steering.Key(host::Keys::Right, true);
        host::Vec2 finger = World().ScreenSize() * 0.5f;
        // The pixels a finger has to cover per frame to match the key: widths per second, times
        // the screen width, times the frame's length. On a screen 720 wide at 1/60 s that is 12
        // pixels times GroundWidthsPerSecond.
        float step = host::Steering::GroundWidthsPerSecond * World().ScreenSize().x *
                     World().GetClock().fixedDeltaTime;
        if (!byKey) World().PushPointer({host::PointerAction::Down, finger});
        for (int frame = 0; frame < Frames; ++frame) {
            if (byKey) {
                // Input goes in before RunFrame in both branches, so the two runs react in the
                // same frame and their distances can be compared.
                steering.Advance(World());
            } else {
                finger.x += step;
                World().PushPointer({host::PointerAction::Move, finger});
            }
            game->RunFrame();
            if (frame == 0) {
                EXPECT_TRUE(Runner().IsPlayerControll()) << "the first input starts the run";
            }
        }
        host::Vec3 moved = RunnerPosition() - start;
        (byKey ? steered : dragged) = moved;
    }
    // Without this check, two runs that never moved would agree perfectly and pass.
    EXPECT_GT(glm::length(steered), 0.5f) << "the key steered the runner";
    EXPECT_NEAR(steered.x, dragged.x, 1e-3f);
    EXPECT_NEAR(steered.z, dragged.z, 1e-3f);
}
