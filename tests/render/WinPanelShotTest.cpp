// The game's win panel drawn offscreen: its confetti is drawn by the interface, on the panel,
// and nothing of it is left over the next level once Continue is pressed.  Skips where no
// offscreen GL is available.  BRICKRUN_KEEP_SHOTS=DIR keeps the pictures there.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/flow/GameC.h"
#include "game/ui/panels/WinUI.h"
#include "tests/render/GameShot.h"

namespace {

namespace fs = std::filesystem;

/// Pixels of a shot close to one of the two confetti colours, (1, 0.8, 0.2) and (0.3, 0.8, 1),
/// below the heads-up display (whose coin icon has the yellow's colour).  The runner's sunlit
/// hard hat is as red and green as the yellow but has less blue.
int ConfettiPixels(const fs::path& file) {
    Picture picture(file);
    if (picture.Empty()) return -1;
    int count = 0;
    for (int y = picture.height / 6; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            bool yellow = p[0] >= 250 && p[1] > 190 && p[1] < 215 && p[2] > 35 && p[2] < 70;
            bool cyan = p[0] < 110 && p[1] > 170 && p[2] > 225;
            count += yellow || cyan;
        }
    return count;
}

class WinPanelShot : public GameShot {
protected:
    WinPanelShot() : GameShot({360.0f, 640.0f}) {}
};

TEST_F(WinPanelShot, ConfettiIsOnThePanelAndNotOverTheNextLevel) {
    RunUntilLevelLoaded();
    game->RunFrames(30);
    GameC::Instance()->LevelEnd(true);
    fs::path win = dir / "win-confetti.png";
    if (!Shot(24, win)) GTEST_SKIP() << "no offscreen GL here";
    EXPECT_GT(ConfettiPixels(win), 200) << "the confetti is drawn on the panel";

    Tap(Find<Velmar::UI::WinUI>().continueButton->GetNode());
    RunUntilLevelLoaded();
    fs::path next = dir / "next-level.png";
    ASSERT_TRUE(Shot(20, next));
    EXPECT_EQ(ConfettiPixels(next), 0) << "no confetti over the next level";
}

}  // namespace
