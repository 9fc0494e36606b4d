#pragma once
// The game's own content (main scene with the interface, the level scenes) run headless, with a
// preferences file of its own, and taps on interface nodes through the pointer path.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/flow/GameC.h"
#include "host/app/Host.h"
#include "host/audio/Audio.h"
#include "host/services/Haptics.h"
#include "host/ui/UiSystem.h"

class InterfaceFixture : public ::testing::Test {
protected:
    InterfaceFixture() {
        prefsFile = std::filesystem::temp_directory_path() /
                    ("brickrun-ui-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     ".json");
        std::filesystem::remove(prefsFile);
    }
    ~InterfaceFixture() override {
        game.reset();
        std::filesystem::remove(prefsFile);
        host::Haptics::SetEnabled(true);
        host::Haptics::ClearRequests();
        host::Audio::SetMasterVolume(1.0f);
    }

    /// Starts a run (ending the one before) on the game's content and this test's prefs file.
    void StartGame() {
        game.reset();
        host::HostOptions options = baseOptions;
        options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
        options.prefs = prefsFile;
        game = std::make_unique<host::Host>(options);
        game->Start();
    }

    /// Starts a run and waits for its first level.
    void StartRun() {
        StartGame();
        WaitForLevel();
    }

    /// Runs frames until the next level-loaded event (at most 30 frames).
    void WaitForLevel() {
        bool loaded = false;
        auto* controller = GameC::Exists() ? GameC::Instance() : nullptr;
        int id = controller ? controller->OnLevelLoaded.Add([&](int) { loaded = true; }) : 0;
        if (!controller) {  // before start-up: GameC wakes in the first frame
            game->RunFrame();
            controller = GameC::Instance();
            id = controller->OnLevelLoaded.Add([&](int) { loaded = true; });
        }
        ASSERT_TRUE(game->RunUntil([&] { return loaded; }, 30)) << "no level came in";
        controller->OnLevelLoaded.Remove(id);
    }

    void Frames(int count) { game->RunFrames(count); }
    /// Runs frames for about `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    host::World& World() { return game->GetWorld(); }

    template <class T>
    T& Find() {
        T* found = nullptr;
        World().ForEachLiveNode([&](host::Node& node) {
            if (!found) found = node.GetComponent<T>();
        });
        if (!found) throw std::runtime_error("no such component in the run");
        return *found;
    }

    /// A press and release at the centre of the node's rectangle, one frame each.
    void Tap(const host::Node& node) {
        std::optional<host::Rect> rect = host::UiSystem::ScreenRect(node);
        ASSERT_TRUE(rect) << node.name << " is not on a canvas";
        World().PushPointer({host::PointerAction::Down, rect->Center()});
        Frames(1);
        World().PushPointer({host::PointerAction::Up, rect->Center()});
        Frames(1);
    }
    void Tap(const host::Behaviour& behaviour) { Tap(behaviour.GetNode()); }

    std::filesystem::path prefsFile;
    host::HostOptions baseOptions;  ///< what a run starts from, besides its content and prefs
    std::unique_ptr<host::Host> game;
};
