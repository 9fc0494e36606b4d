// The settings panel and the win panel over real play, drawn offscreen at phone size: the
// settings card is drawn behind its switches once open, and the win panel leaves the middle of
// the screen (where the house stands) as bright as it was.  Skips where no offscreen GL is
// available; BRICKRUN_KEEP_SHOTS=DIR keeps the pictures there.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "game/flow/GameC.h"
#include "game/ui/panels/SettingsUI.h"
#include "host/ui/UiSystem.h"
#include "tests/render/GameShot.h"

namespace {

namespace fs = std::filesystem;

class PanelShot : public GameShot {
protected:
    PanelShot() { RunUntilLevelLoaded(); }
};

TEST_F(PanelShot, SettingsCardIsDrawnBehindItsSwitches) {
    auto& settings = Find<Velmar::UI::SettingsUI>();
    Tap(settings.settings->GetNode());
    Tap(settings.soundButton->GetNode());  // sound off: its icon shows the slash
    fs::path shot = dir / "settings.png";
    if (!Shot(20, shot)) GTEST_SKIP() << "no offscreen GL here";
    std::optional<host::Rect> card = host::UiSystem::ScreenRect(settings.underlayImage->GetNode());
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
