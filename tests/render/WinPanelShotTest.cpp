// The game's win panel drawn offscreen: its confetti is drawn by the interface, on the panel,
// and nothing of it is left over the next level once Continue is pressed.  Skips where no
// offscreen GL is available.  BRICKRUN_KEEP_SHOTS=DIR keeps the two pictures there.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/flow/GameC.h"
#include "game/ui/panels/WinUI.h"
#include "host/app/Host.h"
#include "host/render/RenderRuns.h"
#include "host/ui/UiSystem.h"

namespace {

namespace fs = std::filesystem;

/// Pixels of a PNG close to one of the two confetti colours, (1, 0.8, 0.2) and (0.3, 0.8, 1),
/// below the heads-up display (whose coin icon has the yellow's colour).  The runner's sunlit
/// hard hat is as red and green as the yellow but has less blue.
int ConfettiPixels(const fs::path& file) {
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!data) return -1;
    int count = 0;
    for (int y = height / 6; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = data.get() + 4 * (y * width + x);
            bool yellow = p[0] >= 250 && p[1] > 190 && p[1] < 215 && p[2] > 35 && p[2] < 70;
            bool cyan = p[0] < 110 && p[1] > 170 && p[2] > 225;
            count += yellow || cyan;
        }
    return count;
}

class WinPanelShot : public ::testing::Test {
protected:
    WinPanelShot() {
        dir = fs::temp_directory_path() / "brickrun-win-panel-shot";
        fs::remove_all(dir);
        fs::create_directories(dir);
        host::HostOptions options;
        options.content = fs::path(BRICKRUN_SOURCE_DIR) / "content";
        options.prefs = dir / "prefs.json";
        options.seed = 1;
        options.screen = {360.0f, 640.0f};
        game = std::make_unique<host::Host>(options);
        game->Start();
    }
    ~WinPanelShot() override {
        game.reset();
        fs::remove_all(dir);
    }

    void RunUntilLevelLoaded() {
        bool loaded = false;
        game->RunFrame();
        int id = GameC::Instance()->OnLevelLoaded.Add([&](int) { loaded = true; });
        ASSERT_TRUE(game->RunUntil([&] { return loaded; }, 60));
        GameC::Instance()->OnLevelLoaded.Remove(id);
    }

    /// Runs `frames` frames and draws the last; false (test skipped) without offscreen GL.
    bool Shot(int frames, const fs::path& file) {
        std::string whyNot;
        if (host::RenderOffscreen(*game, frames, file, whyNot)) return true;
        if (whyNot.starts_with("cannot write")) ADD_FAILURE() << whyNot;
        return false;
    }

    fs::path dir;
    std::unique_ptr<host::Host> game;
};

TEST_F(WinPanelShot, ConfettiIsOnThePanelAndNotOverTheNextLevel) {
    RunUntilLevelLoaded();
    game->RunFrames(30);
    GameC::Instance()->LevelEnd(true);
    fs::path win = dir / "win.png";
    if (!Shot(24, win)) GTEST_SKIP() << "no offscreen GL here";
    EXPECT_GT(ConfettiPixels(win), 200) << "the confetti is drawn on the panel";

    host::World& world = game->GetWorld();
    Velmar::UI::WinUI* panel = world.FindObjectOfType<Velmar::UI::WinUI>();
    ASSERT_NE(panel, nullptr);
    std::optional<host::Rect> button = host::UiSystem::ScreenRect(panel->continueButton->GetNode());
    ASSERT_TRUE(button);
    world.PushPointer({host::PointerAction::Down, button->Center()});
    game->RunFrame();
    world.PushPointer({host::PointerAction::Up, button->Center()});
    RunUntilLevelLoaded();
    fs::path next = dir / "next.png";
    ASSERT_TRUE(Shot(20, next));
    EXPECT_EQ(ConfettiPixels(next), 0) << "no confetti over the next level";
    if (const char* keep = std::getenv("BRICKRUN_KEEP_SHOTS")) {
        fs::copy_file(win, fs::path(keep) / "win.png", fs::copy_options::overwrite_existing);
        fs::copy_file(next, fs::path(keep) / "next.png", fs::copy_options::overwrite_existing);
    }
}

}  // namespace
