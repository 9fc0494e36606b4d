/*
 * Runs the brickrun program with different arguments and judges it by exit code and printed text.
 * Refused arguments must give exit code 2 and a message naming the option or value at fault, while
 * accepted runs must exit with 0. The tests that play keep their save and analytics in named
 * temporary files, which they remove at the end. Whether a run starts fresh or finds an earlier
 * save depends on when the preferences file is deleted between runs.
 */
#include <gtest/gtest.h>

#include "tests/ProcessRun.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string Content() {
    return std::string(BRICKRUN_SOURCE_DIR) + "/content";
}

}  // namespace

TEST(CommandLine, HelpAndBadOptions) {
    ProcessResult help = Brickrun("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);

    // The message is searched for within the output, so text before or after it does not matter.
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames expects a whole number from 0 to 100000000, got 'ten'"},
        {"--seed -3", "--seed expects a whole number from 0 to 4294967295, got '-3'"},
        {"--size 720", "--size expects WIDTHxHEIGHT in pixels, each 16 to 8192, got '720'"},
        {"--size 720x0", "--size expects WIDTHxHEIGHT in pixels, each 16 to 8192, got '720x0'"},
        {"--size x1280", "--size expects WIDTHxHEIGHT in pixels, each 16 to 8192, got 'x1280'"},
        {"--size 720x1280x2",
         "--size expects WIDTHxHEIGHT in pixels, each 16 to 8192, got '720x1280x2'"},
        {"--quality medium", "--quality expects low, high or auto, got 'medium'"},
        {"--headless --content /nonexistent", "no content folder at /nonexistent"},
    };
    // The checks in this loop are EXPECTs, so one failing row does not hide the rows after it.
    for (const Case& c : cases) {
        ProcessResult run = Brickrun(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(CommandLine, HeadlessRunsLogEachLevelLoadAndASecondRunReadsTheFirst) {
    auto prefs = std::filesystem::temp_directory_path() / "brickrun-cli-prefs.json";
    auto analytics = std::filesystem::temp_directory_path() / "brickrun-cli-analytics.jsonl";
    // A save left by an aborted run could start the game past level 0, which the check on the
    // first run would then miss.
    std::filesystem::remove(prefs);
    std::filesystem::remove(analytics);
    std::string arguments = "--headless --frames 10 --seed 1 --content " + Content() + " --prefs " +
                            prefs.string() + " --analytics " + analytics.string();
    ProcessResult first = Brickrun(arguments);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Level loaded: level 0, build index 1"), std::string::npos)
        << first.output;
    // Without a saved file the second run would be one more fresh start and prove nothing about
    // reading, so the test stops here.
    ASSERT_TRUE(std::filesystem::exists(prefs));
    // The arguments are the same, so this process opens the preferences the first one wrote.
    ProcessResult second = Brickrun(arguments);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("could not be read"), std::string::npos) << second.output;
    std::filesystem::remove(prefs);
    std::filesystem::remove(analytics);
}

// A one-level bot run: the default output keeps the level loads, the analytics lines of the
// level's start and end, and leaves out the line per vibration, which --verbose adds.
TEST(CommandLine, PerEventLinesAreShownOnlyWithVerbose) {
    EXPECT_NE(Brickrun("--help").output.find("--verbose"), std::string::npos);
    auto prefs = std::filesystem::temp_directory_path() / "brickrun-cli-verbose.json";
    auto analytics = std::filesystem::temp_directory_path() / "brickrun-cli-verbose.jsonl";
    std::string arguments = "--headless --autoplay --levels 1 --seed 1 --content " + Content() +
                            " --prefs " + prefs.string() + " --analytics " + analytics.string();
    for (bool verbose : {false, true}) {
        // Both rounds must start from a fresh save, otherwise the second might not play Level_1,
        // whose start and end are looked for below.
        std::filesystem::remove(prefs);
        ProcessResult run = Brickrun(arguments + (verbose ? " --verbose" : ""));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        for (const char* kept : {"Level loaded: level 0", "[Analytics] StartLevel: Level_1",
                                 "[Analytics] CompleteLevel: Level_1"})
            EXPECT_NE(run.output.find(kept), std::string::npos) << kept << "\n" << run.output;
        // Comparing with the flag checks both directions: the vibration line must be absent in the
        // first round and present in the second.
        EXPECT_EQ(run.output.find("Haptics: vibrate") != std::string::npos, verbose) << run.output;
    }
    std::filesystem::remove(prefs);
    std::filesystem::remove(analytics);
}
