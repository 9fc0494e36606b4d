#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/Log.h"
#include "host/prefs/Prefs.h"

using host::Prefs;

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() {
        dir = std::filesystem::temp_directory_path() /
              ("brickrun-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        file = dir / "nested" / "prefs.json";
    }
    ~PrefsTest() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::filesystem::path file;
};

TEST_F(PrefsTest, EverySetReachesTheDiskAndASecondStoreReadsIt) {
    {
        Prefs prefs(file);
        prefs.SetString("Data", "{\"a\":1}");
        prefs.SetInt("AH_GA_Level", 3);
        Prefs reader(file);  // as a process that started after the writes
        EXPECT_EQ(reader.GetString("Data"), "{\"a\":1}");
    }
    Prefs prefs(file);
    EXPECT_EQ(prefs.GetInt("AH_GA_Level", 1), 3);
    EXPECT_EQ(prefs.GetInt("Data", 7), 7) << "a string read as an int gives the default";
    EXPECT_EQ(prefs.GetString("missing", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(PrefsTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{\"Data\": tru";
    host::LogCapture log;
    Prefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("Data"));
    ASSERT_FALSE(prefs.SetAside().empty());
    EXPECT_TRUE(std::filesystem::exists(prefs.SetAside()));
    EXPECT_EQ(log.Count(host::LogLevel::Warning, prefs.SetAside().string()), 1) << "the warning says where";
    std::ifstream kept(prefs.SetAside());
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"Data\": tru");
    prefs.SetInt("x", 1);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(PrefsTest, TheDefaultPathFollowsTheEnvironment) {
    ::setenv("BRICKRUN_PREFS", "/tmp/explicit.json", 1);
    EXPECT_EQ(Prefs::DefaultPath(), "/tmp/explicit.json");
    ::unsetenv("BRICKRUN_PREFS");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(Prefs::DefaultPath(), "/tmp/xdg/brickrun/prefs.json");
    ::unsetenv("XDG_DATA_HOME");
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Prefs::DefaultPath(), "/home/player/.local/share/brickrun/prefs.json");
    ::setenv("HOME", home.c_str(), 1);
}
