// The game plays the same at any frame rate: the bot plays every level headless at 20, 30, 45
// and 60 frames per second; no brick is left drifting, every brick carried to the finish was
// laid into the column, and every house is built within its block.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/ProcessRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class FrameRate : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(FrameRate, TheBotBuildsEveryHouseAndLeavesNoBrickAdrift) {
    constexpr int Levels = 12;
    int fps = GetParam();
    fs::path dir = fs::temp_directory_path() / ("brickrun-framerate-" + std::to_string(fps));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path report = dir / "report.jsonl";
    ProcessResult run = Brickrun(
        "--headless --autoplay --seed 1 --levels " + std::to_string(Levels) + " --frame-time " +
        std::to_string(1.0 / fps) + " --content " + std::string(BRICKRUN_SOURCE_DIR) +
        "/content --prefs " + (dir / "prefs.json").string() + " --report " + report.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    std::ifstream in(report);
    int lines = 0, houses = 0, levelsInBlock = 0;
    for (std::string text; std::getline(in, text); ++lines) {
        json line = json::parse(text);
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["bricks_adrift"], 0);
        EXPECT_EQ(line["bricks_laid"], line["bricks_at_finish"]);
        ASSERT_LE(++levelsInBlock, 4) << "house " << houses << " not built within its block";
        if (line["house_completed"]) {
            ++houses;
            levelsInBlock = 0;
        }
    }
    EXPECT_EQ(lines, Levels);
    EXPECT_GE(houses, 3) << "all three houses built";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, FrameRate, ::testing::Values(20, 30, 45, 60),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });
