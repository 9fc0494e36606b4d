#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/Log.h"
#include "host/services/AnalyticsSink.h"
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
    EXPECT_EQ(log.Count(host::LogLevel::Warning, "Java bridge"), 3);
}
