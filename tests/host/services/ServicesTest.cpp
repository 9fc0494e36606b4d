/*
 * Checks the host services that record what a running game does: analytics lines, vibration
 * requests, debug log entries and calls made over the Java bridge. The tests drive a service and
 * then read back what it kept, on disk or in memory, some also counting warnings through a
 * LogCapture. Haptics and DebugLogWindow keep their records in static state, so the tests that
 * count them clear them first. The file tests work in their own folder under the system temp
 * directory and delete it before they start, so a run that stopped halfway cannot spoil the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/core/Log.h"
#include "host/services/AnalyticsSink.h"
#include "host/services/DebugLogWindow.h"
#include "host/services/Haptics.h"
#include "host/services/JavaBridge.h"

TEST(AnalyticsSink, AppendsToAnExistingFileAndKeepsLinesWhenTheFileCannotBeOpened) {
    auto dir = std::filesystem::temp_directory_path() / "brickrun-analytics-sink";
    std::filesystem::remove_all(dir);
    auto file = host::AnalyticsSink::PathBeside(dir / "deep" / "prefs.json");
    EXPECT_EQ(file, dir / "deep" / "analytics.jsonl");
    {
        host::AnalyticsSink sink(file);
        sink.AddProgressionEvent(host::ProgressionStatus::Complete, "Game", "Level_3");
    }
    {
        // The first sink is gone before this one opens the same path, so the first line survives
        // only if opening appends rather than truncates.
        host::AnalyticsSink sink(file);
        sink.Record({{"kind", "social"}, {"event", "activate"}});
    }
    std::ifstream in(file);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(first.find("\"status\":\"complete\""), std::string::npos) << first;
    EXPECT_NE(second.find("\"kind\":\"social\",\"event\":\"activate\""), std::string::npos)
        << second;

    host::LogCapture log;
    // The temporary stream closes at the end of the statement, so "blocker" is a regular file by
    // the time the sink needs a folder of that name and cannot have one.
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    host::AnalyticsSink broken(dir / "blocker" / "analytics.jsonl");
    broken.AddProgressionEvent(host::ProgressionStatus::Fail, "Game", "Level_1");
    EXPECT_EQ(broken.Lines().size(), 1u);
    EXPECT_EQ(broken.Lines()[0]["status"], "fail");
    EXPECT_EQ(log.Count(host::LogLevel::Warning, "events kept in memory only"), 1);
    std::filesystem::remove_all(dir);
}

TEST(JavaBridge, TheDesktopBridgeForwardsVibrationAndAnswersUnknownCallsWithNothing) {
    host::Haptics::ClearRequests();
    host::LogCapture log;
    auto player = host::JavaBridge::Current().FindClass(host::JavaBridge::PlayerClass);
    ASSERT_NE(player, nullptr);
    auto activity = player->GetStatic("currentActivity");
    ASSERT_NE(activity, nullptr);
    auto vibrator = activity->CallObject("getSystemService", {std::string("vibrator")});
    ASSERT_NE(vibrator, nullptr);
    vibrator->Call("vibrate", {std::int64_t{20}});
    EXPECT_EQ(host::Haptics::Requests(), (std::vector<std::int64_t>{20}));

    EXPECT_EQ(activity->CallObject("getSystemService", {std::string("camera")}), nullptr);
    EXPECT_EQ(host::JavaBridge::Current().FindClass("java.lang.Nothing"), nullptr);
    vibrator->Call("vibrate", {std::string("long")});
    EXPECT_EQ(host::Haptics::Requests().size(), 1u);
    // One warning each for the unknown service, the unknown class and the vibration with a text
    // argument; the calls that succeeded added none.
    EXPECT_EQ(log.Count(host::LogLevel::Warning, "Java bridge"), 3);
}

// The record of vibrations is a window: a long play keeps the latest requests, oldest first,
// and never more than MaxKeptRequests of them.
TEST(Haptics, TheRecordKeepsTheLatestRequestsOfALongPlay) {
    host::Haptics::ClearRequests();
    host::LogCapture log;
    const auto kept = static_cast<std::int64_t>(host::Haptics::MaxKeptRequests);
    // Three requests more than the record holds: 1, 2 and 3 drop out, so the front is 4 and the
    // back is kept + 3. Rising values let is_sorted prove the oldest-first order.
    for (std::int64_t milliseconds = 1; milliseconds <= kept + 3; ++milliseconds)
        host::Haptics::Vibrate(milliseconds);
    const auto& requests = host::Haptics::Requests();
    ASSERT_EQ(requests.size(), host::Haptics::MaxKeptRequests);
    EXPECT_EQ(requests.front(), 4);
    EXPECT_EQ(requests.back(), kept + 3);
    EXPECT_TRUE(std::is_sorted(requests.begin(), requests.end()));
    host::Haptics::ClearRequests();
}

// A long run must not grow the file or the memory without bound: the file is rotated at
// MaxFileBytes with one older file kept, and written lines are not kept in memory.
TEST(AnalyticsSink, RotatesTheFileAtItsLimitKeepingOneOlderFileAndNoWrittenLines) {
    auto dir = std::filesystem::temp_directory_path() / "brickrun-analytics-rotation";
    std::filesystem::remove_all(dir);
    auto file = dir / "analytics.jsonl";
    auto older = dir / "analytics.jsonl.1";
    const std::string payload(10'000, 'x');
    constexpr int Events = 250;  // some 2.4 MB: two rotations
    {
        host::AnalyticsSink sink(file);
        for (int i = 0; i < Events; ++i) sink.Record({{"n", i}, {"payload", payload}});
        EXPECT_TRUE(sink.Lines().empty());
    }
    EXPECT_LE(std::filesystem::file_size(file), host::AnalyticsSink::MaxFileBytes);
    EXPECT_LE(std::filesystem::file_size(older), host::AnalyticsSink::MaxFileBytes);
    // A file is rotated only when it is nearly full: the unused space is less than two lines of
    // about 10,000 bytes.
    EXPECT_GT(std::filesystem::file_size(older), host::AnalyticsSink::MaxFileBytes - 20'000);
    // The two files hold the latest events in order, the older file first, none torn.
    std::vector<int> numbers;
    for (const auto& path : {older, file}) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            numbers.push_back(nlohmann::json::parse(line)["n"].get<int>());
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), Events - 1);
    // Steps of exactly one across the join of the two files show that rotation neither loses nor
    // repeats an event; a torn line would already have thrown in the parse.
    for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
    EXPECT_GT(numbers.front(), 0) << "the oldest events went with the first rotated file";
    EXPECT_GT(numbers.size(), 100u) << "the older file holds a full megabyte";
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsSink, AnInMemorySinkKeepsOnlyItsLatestLines) {
    host::AnalyticsSink sink;
    const int events = static_cast<int>(host::AnalyticsSink::MaxKeptLines) + 50;
    // With no path there is no file, so lines stay in memory up to MaxKeptLines. Fifty too many
    // push out events 0 to 49, which leaves n = 50 at the front.
    for (int i = 0; i < events; ++i) sink.Record({{"n", i}});
    ASSERT_EQ(sink.Lines().size(), host::AnalyticsSink::MaxKeptLines);
    EXPECT_EQ(sink.Lines().front()["n"], 50);
    EXPECT_EQ(sink.Lines().back()["n"], events - 1);
}

TEST(DebugLogWindow, KeepsItsLatestEntriesAndCountsEveryOne) {
    host::LogCapture quiet;
    host::DebugLogWindow::Clear();
    const std::size_t added = host::DebugLogWindow::MaxEntries + 30;
    for (std::size_t i = 0; i < added; ++i)
        host::DebugLogWindow::AddEntry("Key", std::to_string(i), "Test",
                                       host::DebugLogColor::White);
    const auto& entries = host::DebugLogWindow::Entries();
    ASSERT_EQ(entries.size(), host::DebugLogWindow::MaxEntries);
    EXPECT_EQ(entries.front().value, "30");
    EXPECT_EQ(entries.back().value, std::to_string(added - 1));
    // The count includes the 30 entries that were pushed out, and it starts from zero after Clear.
    EXPECT_EQ(host::DebugLogWindow::AddedCount(), added);
    host::DebugLogWindow::Clear();
}
