#include <gtest/gtest.h>

#include "app/Brickrun.h"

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

    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames expects a whole number from 0 to 100000000, got 'ten'"},
        {"--seed -3", "--seed expects a whole number from 0 to 4294967295, got '-3'"},
        {"--headless --content /nonexistent", "no content folder at /nonexistent"},
    };
    for (const Case& c : cases) {
        ProcessResult run = Brickrun(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(CommandLine, HeadlessRunsLogEachLevelLoadAndASecondRunReadsTheFirst) {
    auto prefs = std::filesystem::temp_directory_path() / "brickrun-cli-prefs.json";
    auto analytics = std::filesystem::temp_directory_path() / "brickrun-cli-analytics.jsonl";
    std::filesystem::remove(prefs);
    std::filesystem::remove(analytics);
    std::string arguments = "--headless --frames 10 --seed 1 --content " + Content() + " --prefs " +
                            prefs.string() + " --analytics " + analytics.string();
    ProcessResult first = Brickrun(arguments);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Level loaded: level 0, build index 1"), std::string::npos)
        << first.output;
    ASSERT_TRUE(std::filesystem::exists(prefs));
    ProcessResult second = Brickrun(arguments);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("could not be read"), std::string::npos) << second.output;
    std::filesystem::remove(prefs);
    std::filesystem::remove(analytics);
}
