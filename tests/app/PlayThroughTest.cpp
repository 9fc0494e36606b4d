// End to end on the shipped content: the bot plays headless from a fresh preferences file
// through the three blocks, and a second process goes on where the first stopped.
#include <gtest/gtest.h>

#include "tests/ProcessRun.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A missing file gives an empty list, while a line that is not valid JSON throws and fails the
// test. Blank lines are skipped.
std::vector<json> ReadLines(const fs::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(json::parse(line));
    return lines;
}

// Runs within one test share the three files, which is how a second process finds the first one's
// save. Between tests the folder is wiped.
class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        fs::path dir = fs::temp_directory_path() / "brickrun-playthrough";
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = dir / "prefs.json";
        analytics = dir / "analytics.jsonl";
        report = dir / "report.jsonl";
    }
    void TearDown() override { fs::remove_all(prefs.parent_path()); }

    // The level count is the only thing that varies; seed and paths stay the same, so a later call
    // in a test continues the earlier one.
    ProcessResult Play(int levels) {
        return Brickrun("--headless --autoplay --seed 1 --levels " + std::to_string(levels) +
                        " --content " + std::string(BRICKRUN_SOURCE_DIR) + "/content --prefs " +
                        prefs.string() + " --analytics " + analytics.string() + " --report " +
                        report.string());
    }

    /// The saved document under the preferences key "Data".
    json SavedGame() {
        // The value under "Data" is itself JSON text stored as a string, so it takes one parse for
        // the file and another for the string.
        std::ifstream in(prefs);
        return json::parse(json::parse(in)["Data"].get<std::string>())["Game"];
    }

    /// Level starts and completions in the analytics file, checking that each names the next
    /// level: Level_1 onward.
    std::pair<int, int> CountProgression() {
        int starts = 0, completes = 0;
        for (const json& event : ReadLines(analytics)) {
            if (!event.contains("progression")) continue;
            // The reference picks the counter this event belongs to, and the expected name comes
            // from that counter before it is raised. The first start must name Level_1 and the
            // first completion Level_1 too; a skipped or repeated level fails at that event.
            int& count = event["status"] == "start" ? starts : completes;
            EXPECT_EQ(event["progression"][1], "Level_" + std::to_string(count + 1))
                << event.dump();
            ++count;
        }
        return {starts, completes};
    }

    fs::path prefs, analytics, report;
};

}  // namespace

TEST_F(PlayThrough, TheBotBuildsEveryHouseWithinItsBlockAndASecondRunGoesOn) {
    // Twelve levels are three blocks of four, the most that three houses may take.
    constexpr int Levels = 12;
    ProcessResult first = Play(Levels);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;

    std::vector<json> lines = ReadLines(report);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(Levels));
    // The first counts finished houses and so tells which block is due; the second counts levels
    // since the last finished house.
    int block = 0, levelsInBlock = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const json& line = lines[i];
        SCOPED_TRACE(line.dump());
        for (const char* key :
             {"level", "build_index", "bricks_collected", "bricks_lost", "bricks_at_finish",
              "slots_filled_before", "slots_filled_after", "slots_total", "house_completed",
              "game_seconds", "frames", "bricks_laid", "bricks_adrift", "bot_skill"})
            EXPECT_TRUE(line.contains(key)) << key;
        EXPECT_EQ(line["bot_skill"], 1.0) << "the bot plays at its best unless told otherwise";
        EXPECT_EQ(line["level"], static_cast<int>(i));
        // Build indexes start at 1 with four to a block: 1 to 4 give block 0, 5 to 8 give 1, and 9
        // to 12 give 2. Index 7, for example, gives (7 - 1) / 4 = 1.
        int blockOfScene = (line["build_index"].get<int>() - 1) / 4;
        EXPECT_EQ(blockOfScene, block % 3) << "after the third house the first block again";
        EXPECT_GE(line["slots_filled_after"].get<int>(), line["slots_filled_before"].get<int>());
        EXPECT_GE(line["slots_total"].get<int>(), 24);
        EXPECT_GT(line["bricks_collected"].get<int>(), 0);
        EXPECT_GT(line["frames"].get<int>(), 0);
        ++levelsInBlock;
        // The count is raised before this check and reset after it, so a fifth level without a
        // finished house stops the test. A house finished early moves on to the next block at
        // once.
        ASSERT_LE(levelsInBlock, 4) << "house " << block << " not built within its block";
        if (line["house_completed"]) {
            EXPECT_EQ(line["slots_filled_after"], line["slots_total"]);
            ++block;
            levelsInBlock = 0;
        }
    }
    // Houses finished in fewer than four levels leave room for more than three, hence no exact
    // count.
    EXPECT_GE(block, 3) << "all three houses built";

    // The saved document and the analytics say the same.  The last win panel was left up, so
    // the level counter has not moved on, while the house progress already points at the next
    // level of the block.
    json game = SavedGame();
    // Levels count from 0, so the twelfth level is saved as 11.
    EXPECT_EQ(game["Level"]["value"], Levels - 1);
    // The offset and the position within the block both count from 0 and build indexes from 1,
    // hence the added 1. An offset of 4 and a current level of 2 would give build index 7.
    int next =
        game["MinLevelOffset"]["value"].get<int>() + game["CurrentLevel"]["value"].get<int>() + 1;
    EXPECT_LE(next, 12);
    EXPECT_EQ(CountProgression(), std::make_pair(Levels, Levels));

    // A second process goes on with the next level and keeps counting.
    ProcessResult second = Play(1);
    // The variable game still holds the save as the first process left it; the checks below
    // compare the second run against that snapshot.
    ASSERT_EQ(second.exitCode, 0) << second.output;
    lines = ReadLines(report);
    // Thirteen lines mean the second process added to the report and did not replace it.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(Levels + 1));
    // The level number repeats, because the counter had not moved on when the first process ended,
    // but the build index is the next one.
    EXPECT_EQ(lines.back()["level"], Levels - 1);
    EXPECT_EQ(lines.back()["build_index"], next);
    // A false entry in the saved house stands for a filled slot, so counting them gives the number
    // of slots the new level must start with.
    EXPECT_EQ(lines.back()["slots_filled_before"],
              std::count(game["House"]["value"].begin(), game["House"]["value"].end(), false));
    // Analytics has its own numbering: this run is Level_13 there, although the report calls it
    // level 11.
    EXPECT_EQ(CountProgression(), std::make_pair(Levels + 1, Levels + 1));
    EXPECT_NE(second.output.find("CompleteLevel: Level_" + std::to_string(Levels + 1)),
              std::string::npos)
        << second.output;
}

// These rows need no saved files, so this is a plain test without the fixture.
TEST(PlayOptions, BadLevelCountsAndSpeedsAreRefused) {
    // Each row has one thing wrong. The frame-time values out of range come with --headless, and
    // the valid 0.02 comes without it, so each message has a single cause. Some messages leave out
    // the rejected value, which works because they are searched for as part of the output.
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--levels 0", "--levels expects a whole number from 1 to 100000, got '0'"},
        {"--levels many", "--levels expects a whole number from 1 to 100000, got 'many'"},
        {"--levels 200000", "--levels expects a whole number from 1 to 100000, got '200000'"},
        {"--speed -2", "--speed expects 0 (as fast as it can) or a factor from 0.01 to 1000"},
        {"--speed 1e-30", "--speed expects 0 (as fast as it can) or a factor from 0.01 to 1000"},
        {"--speed nan", "--speed expects 0 (as fast as it can) or a factor from 0.01 to 1000"},
        {"--report", "--report needs a value"},
        {"--headless --frame-time 0.3", "--frame-time expects seconds from 0.004 to 0.25"},
        {"--headless --frame-time 0.001", "--frame-time expects seconds from 0.004 to 0.25"},
        {"--headless --frame-time fast",
         "--frame-time expects seconds from 0.004 to 0.25, got 'fast'"},
        {"--frame-time 0.02", "--frame-time needs --headless"},
        {"--autoplay --bot-skill 1.5", "--bot-skill expects a number from 0 to 1, got '1.5'"},
        {"--autoplay --bot-skill -0.1", "--bot-skill expects a number from 0 to 1, got '-0.1'"},
        {"--autoplay --bot-skill good", "--bot-skill expects a number from 0 to 1, got 'good'"},
        {"--autoplay --bot-skill nan", "--bot-skill expects a number from 0 to 1, got 'nan'"},
        {"--headless --bot-skill 0.5", "--bot-skill needs --autoplay"},
    };
    for (const Case& c : cases) {
        ProcessResult run = Brickrun(c.arguments);
        // Exit code 2 tells refused arguments apart from a run that started and then failed.
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}
