/*
 * Runs the brickrun binary twice with the same preferences path and reads back the analytics file:
 * first from its default place, then from the path given with --analytics.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/ProcessRun.h"

namespace {

int RunBrickrun(const std::string& arguments) {
    return Brickrun(arguments).exitCode;
}

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

TEST(AnalyticsOption, TheLevelStartGoesBesideThePrefsOrToTheGivenFile) {
    auto dir = std::filesystem::temp_directory_path() / "brickrun-cli-analytics";
    std::filesystem::remove_all(dir);
    std::string common = "--headless --frames 5 --content " + std::string(BRICKRUN_SOURCE_DIR) +
                         "/content --prefs " + (dir / "prefs.json").string();
    ASSERT_EQ(RunBrickrun(common), 0);
    EXPECT_NE(FirstLine(dir / "analytics.jsonl").find("\"kind\":\"social\""), std::string::npos);

    // Nothing has made the folder elsewhere, so the count below also depends on the program
    // creating it.
    auto chosen = dir / "elsewhere" / "events.jsonl";
    ASSERT_EQ(RunBrickrun(common + " --analytics " + chosen.string()), 0);
    std::ifstream in(chosen);
    int starts = 0;
    // A line with the start event adds 1, so a missing file (0) and a repeated event (2) both
    // fail.
    for (std::string line; std::getline(in, line);)
        starts += line.find("\"status\":\"start\",\"progression\":[\"Game\",\"Level_1\"]") !=
                  std::string::npos;
    EXPECT_EQ(starts, 1);
    std::filesystem::remove_all(dir);
}
