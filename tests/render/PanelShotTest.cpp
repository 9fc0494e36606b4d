// The settings panel and the win panel over real play, drawn offscreen at phone size: the
// settings card is drawn behind its switches once open, and the win panel leaves the middle of
// the screen (where the house stands) as bright as it was.  Skips where no offscreen GL is
// available; BRICKRUN_KEEP_SHOTS=DIR keeps the pictures there.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/flow/GameC.h"
#include "game/ui/panels/SettingsUI.h"
#include "host/app/Host.h"
#include "host/render/RenderRuns.h"
#include "host/ui/UiSystem.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};

    explicit Picture(const fs::path& file) {
        int channels = 0;
        data.reset(stbi_load(file.string().c_str(), &width, &height, &channels, 4));
    }
    /// Mean of the three channels over a rectangle in pixels (y up), 0..255.
    float MeanBrightness(const host::Rect& rect) const {
        double sum = 0.0;
        int count = 0;
        for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
            for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
                const unsigned char* p = data.get() + 4 * ((height - 1 - y) * width + x);
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++count;
            }
        return count ? static_cast<float>(sum / count) : 0.0f;
    }
};

class PanelShot : public ::testing::Test {
protected:
    PanelShot() {
        // One folder per test: ctest runs the tests of this file side by side.
        dir = fs::temp_directory_path() /
              ("brickrun-panel-shot-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        host::HostOptions options;
        options.content = fs::path(BRICKRUN_SOURCE_DIR) / "content";
        options.prefs = dir / "prefs.json";
        options.seed = 1;
        options.screen = {720.0f, 1280.0f};
        game = std::make_unique<host::Host>(options);
        game->Start();
        bool loaded = false;
        game->RunFrame();
        int id = GameC::Instance()->OnLevelLoaded.Add([&](int) { loaded = true; });
        EXPECT_TRUE(game->RunUntil([&] { return loaded; }, 60));
        GameC::Instance()->OnLevelLoaded.Remove(id);
    }
    ~PanelShot() override {
        game.reset();
        fs::remove_all(dir);
    }

    /// Runs `frames` frames and draws the last; false (test skipped) without offscreen GL.
    bool Shot(int frames, const fs::path& file) {
        std::string whyNot;
        if (!host::RenderOffscreen(*game, frames, file, whyNot)) {
            if (whyNot.starts_with("cannot write")) ADD_FAILURE() << whyNot;
            return false;
        }
        if (const char* keep = std::getenv("BRICKRUN_KEEP_SHOTS"))
            fs::copy_file(file, fs::path(keep) / file.filename(),
                          fs::copy_options::overwrite_existing);
        return true;
    }

    void Tap(const host::Node& node) {
        std::optional<host::Rect> rect = host::UiSystem::ScreenRect(node);
        ASSERT_TRUE(rect);
        game->GetWorld().PushPointer({host::PointerAction::Down, rect->Center()});
        game->RunFrame();
        game->GetWorld().PushPointer({host::PointerAction::Up, rect->Center()});
        game->RunFrame();
    }

    fs::path dir;
    std::unique_ptr<host::Host> game;
};

TEST_F(PanelShot, SettingsCardIsDrawnBehindItsSwitches) {
    auto* settings = game->GetWorld().FindObjectOfType<Velmar::UI::SettingsUI>();
    ASSERT_NE(settings, nullptr);
    Tap(settings->settings->GetNode());
    Tap(settings->soundButton->GetNode());  // sound off: its icon shows the slash
    fs::path shot = dir / "settings.png";
    if (!Shot(20, shot)) GTEST_SKIP() << "no offscreen GL here";
    std::optional<host::Rect> card = host::UiSystem::ScreenRect(settings->underlayImage->GetNode());
    ASSERT_TRUE(card);
    // A strip along the card's lower edge, below the switches: the card's white face.
    host::Rect strip{card->min + host::Vec2(40.0f, 12.0f),
                     {card->max.x - 40.0f, card->min.y + 18.0f}};
    EXPECT_GT(Picture(shot).MeanBrightness(strip), 235.0f);
}

TEST_F(PanelShot, WinPanelKeepsTheMiddleOfTheScreenInView) {
    host::Vec2 screen = game->GetWorld().ScreenSize();
    host::Rect middle{{screen.x * 0.2f, screen.y * 0.35f}, {screen.x * 0.8f, screen.y * 0.6f}};
    fs::path before = dir / "before-win.png";
    if (!Shot(30, before)) GTEST_SKIP() << "no offscreen GL here";
    GameC::Instance()->LevelEnd(true);
    fs::path win = dir / "win.png";
    ASSERT_TRUE(Shot(40, win));
    float was = Picture(before).MeanBrightness(middle);
    float is = Picture(win).MeanBrightness(middle);
    EXPECT_GT(is, was * 0.85f) << "the panel does not dim what is behind it";
}

}  // namespace
