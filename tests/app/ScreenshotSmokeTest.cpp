// The game's own pictures, offscreen: the first frames of a level and the win panel are not
// blank.  Skips where no offscreen GL is available.
#include <gtest/gtest.h>

#include <stb_image.h>
#include "tests/ProcessRun.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

/// Distinct colours on a coarse grid of the picture; 0 when it cannot be read.
int Colours(const fs::path& file) {
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!data) return 0;
    std::set<int> colours;
    for (int y = 0; y < height; y += 16)
        for (int x = 0; x < width; x += 16) {
            const unsigned char* p = data.get() + 4 * (y * width + x);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    return static_cast<int>(colours.size());
}

}  // namespace

TEST(ScreenshotSmoke, TheFirstFramesOfALevelAndTheWinPanelAreNotBlank) {
    fs::path dir = fs::temp_directory_path() / "brickrun-screenshot-smoke";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string common = "--headless --seed 1 --content " + std::string(BRICKRUN_SOURCE_DIR) +
                         "/content --prefs " + (dir / "prefs.json").string() + " --analytics " +
                         (dir / "analytics.jsonl").string();

    std::string level =
        Brickrun(common + " --frames 5 --screenshot " + (dir / "level.png").string()).output;
    if (level.find("no screenshot") != std::string::npos ||
        level.find("without a renderer") != std::string::npos) {
        fs::remove_all(dir);
        GTEST_SKIP() << "no offscreen GL here: " << level;
    }
    std::string win =
        Brickrun(common + " --autoplay --levels 1 --screenshot " + (dir / "win.png").string())
            .output;
    int levelColours = Colours(dir / "level.png");
    int winColours = Colours(dir / "win.png");
    fs::remove_all(dir);
    EXPECT_GT(levelColours, 5) << level;
    EXPECT_GT(winColours, 5) << win;
}
