/*
 * Drives the analytics helper through start, complete, fail and init calls and checks the traces
 * they leave: lines in a JSON file, entries in the debug log window and a level counter in the
 * preferences. A test first builds a Launch, which makes its preferences and sink the current
 * ones, then calls the helper and reads the file back through FileLines. A pending start and the
 * log window's entries outlive a Launch, so the fixture resets both before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/services/AnalyticsHelper.h"
#include "host/core/Log.h"
#include "host/prefs/Prefs.h"
#include "host/services/AnalyticsSink.h"
#include "host/services/DebugLogWindow.h"
#include "host/services/SocialSdk.h"

namespace {

/// One launch of the game: its preferences store and analytics file over the shared folder.
struct Launch {
    explicit Launch(const std::filesystem::path& dir)
        : prefs(dir / "prefs.json"), sink(host::AnalyticsSink::PathBeside(prefs.Path())) {
        host::Prefs::SetCurrent(&prefs);
        host::AnalyticsSink::SetCurrent(&sink);
    }
    ~Launch() { host::Prefs::SetCurrent(nullptr); }

    // The sink's path is derived from prefs, so prefs has to stay declared above sink: members are
    // initialised in declaration order.
    host::Prefs prefs;
    host::AnalyticsSink sink;
};

}  // namespace

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        dir = std::filesystem::temp_directory_path() /
              ("brickrun-analytics-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The sink appends, so lines left by an aborted run would otherwise be counted in this
        // one.
        std::filesystem::remove_all(dir);
        // A launch starts without a pending start; end one left by an earlier test off the record.
        if (AnalyticsHelper::LevelWasStarted()) AnalyticsHelper::FailLevel();
        // Comes last, so that an entry made by the FailLevel above is wiped too.
        host::DebugLogWindow::Clear();
    }
    ~AnalyticsTest() override { std::filesystem::remove_all(dir); }

    /// The analytics file as parsed lines.
    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> lines;
        // A missing file gives an empty list; a half-written line makes the parser throw, which
        // fails the test.
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // Shortens each level event to its status and level name, for example "start Level_1"; element
    // 0 of the progression is "Game" and is left out.
    static std::vector<std::string> Statuses(const std::vector<nlohmann::json>& lines) {
        std::vector<std::string> statuses;
        for (const auto& line : lines)
            statuses.push_back(line.value("status", "") + " " +
                               line["progression"][1].get<std::string>());
        return statuses;
    }

    std::filesystem::path dir;
};

TEST_F(AnalyticsTest, TheCounterCountsCompletionsAcrossRuns) {
    {
        Launch first(dir);
        EXPECT_EQ(AnalyticsHelper::GetCurrentLevelName(), "Level_1") << "no key yet";
        AnalyticsHelper::StartLevel();
        AnalyticsHelper::CompleteLevel();
        EXPECT_EQ(first.prefs.GetInt("AH_GA_Level"), 2);
        AnalyticsHelper::StartLevel();  // the next level; the game is closed during it
    }
    // The first Launch has left its scope by now. The start it left open gets no closing line:
    // starting again just adds a second "start Level_2".
    Launch second(dir);
    EXPECT_EQ(AnalyticsHelper::GetCurrentLevelIndex(), 2)
        << "read back from the file by a new store";
    AnalyticsHelper::StartLevel();
    EXPECT_EQ(Statuses(FileLines()), (std::vector<std::string>{"start Level_1", "complete Level_1",
                                                               "start Level_2", "start Level_2"}))
        << "both runs append to one file";
}

TEST_F(AnalyticsTest, EachEventIsOneFlushedJsonLine) {
    Launch run(dir);
    AnalyticsHelper::StartLevel();
    std::vector<nlohmann::json> lines = FileLines();  // read while the sink is still open
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]["time"].is_number());
    // 1.6e9 seconds falls in September 2020, so a clock that counts from program start would fail
    // here.
    EXPECT_GT(lines[0]["time"].get<double>(), 1.6e9) << "seconds since the Unix epoch";
    EXPECT_EQ(lines[0]["status"], "start");
    EXPECT_EQ(lines[0]["progression"], nlohmann::json::array({"Game", "Level_1"}));
    EXPECT_EQ(lines[0].size(), 3u);
    // Parsing loses the key order, since nlohmann::json sorts object keys by default, so the raw
    // text is read to pin time, status, progression.
    std::ifstream in(dir / "analytics.jsonl");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text.rfind("{\"time\":", 0), 0u) << text;
    EXPECT_NE(text.find("\"status\":\"start\",\"progression\":[\"Game\",\"Level_1\"]}"),
              std::string::npos)
        << text;
}

TEST_F(AnalyticsTest, FailuresKeepTheNameAndReportsWithoutAStartAreDropped) {
    Launch run(dir);
    host::LogCapture log;
    AnalyticsHelper::CompleteLevel();
    AnalyticsHelper::FailLevel();
    EXPECT_TRUE(run.sink.Lines().empty());
    EXPECT_TRUE(host::DebugLogWindow::Entries().empty());

    // Seven calls leave five lines: the second FailLevel and the second CompleteLevel find no
    // pending start, while a StartLevel over a pending one is still written.
    AnalyticsHelper::StartLevel();
    AnalyticsHelper::FailLevel();
    AnalyticsHelper::FailLevel();
    AnalyticsHelper::StartLevel();
    AnalyticsHelper::StartLevel();  // a restart mid-level
    AnalyticsHelper::CompleteLevel();
    AnalyticsHelper::CompleteLevel();
    EXPECT_EQ(Statuses(FileLines()),
              (std::vector<std::string>{"start Level_1", "fail Level_1", "start Level_1",
                                        "start Level_1", "complete Level_1"}));
    EXPECT_EQ(run.prefs.GetInt("AH_GA_Level"), 2) << "raised once";

    const auto& entries = host::DebugLogWindow::Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[1].key, "FailLevel");
    EXPECT_EQ(entries[1].value, "Level_1");
    EXPECT_EQ(entries[1].category, "Analytics");
    EXPECT_EQ(entries[1].color, host::DebugLogColor::Green);
    EXPECT_TRUE(log.Contains("[Analytics] CompleteLevel: Level_1")) << "mirrored to the debug log";
}

TEST_F(AnalyticsTest, InitStartsTheSdksAndReportsTheActivation) {
    Launch run(dir);
    // The SDK stays initialised for the rest of the process, so an earlier test may already have
    // done it. The expected number of init lines, 0 or 1, depends on this.
    bool socialWasReady = host::SocialSdk::IsInitialized();
    AnalyticsHelper::Init();
    AnalyticsHelper::Init();
    EXPECT_TRUE(run.sink.Initialized());
    EXPECT_TRUE(host::SocialSdk::IsInitialized());
    int inits = 0, activations = 0;
    for (const auto& line : FileLines()) {
        ASSERT_EQ(line["kind"], "social");
        inits += line["event"] == "init";
        activations += line["event"] == "activate";
    }
    EXPECT_EQ(inits, socialWasReady ? 0 : 1) << "initialised once per process";
    EXPECT_EQ(activations, 2);
    ASSERT_EQ(host::DebugLogWindow::Entries().size(), 2u);
    EXPECT_EQ(host::DebugLogWindow::Entries()[0].key, "Init");
    EXPECT_EQ(host::DebugLogWindow::Entries()[0].value, "");
}
