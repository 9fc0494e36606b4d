/*
 * Runs the start-up and level-loading flow in a headless host and checks it against a journal of
 * events stamped with frame numbers. A probe component subscribes to the game's events and writes
 * to the journal through a global pointer that the fixture sets and clears. Tests that need a
 * particular save write the preferences file first, then start the host and run frames until a
 * level is in. The frame numbers are part of the expectations, so a change in how many frames a
 * load takes shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/GameC.h"
#include "game/flow/LevelsController.h"
#include "game/save/SaveLoadSystem.h"
#include "host/app/Host.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"

namespace {

// The exact text a first run stores, compared character by character, so field order matters.
// Other tests also use it as a template and replace single entries in it.
const char* kFirstRunDocument =
    R"({"Game":{"Level":{"value":0},"CurrentLevel":{"value":0},"MinLevelOffset":{"value":0},)"
    R"("MaxLevelOffset":{"value":4},"Coins":{"value":0},"CurrentHouse":{"value":0},)"
    R"("TutorialShown":{"value":false},"House":{"value":[]}},)"
    R"("Settings":{"SoundEnabled":{"value":true},"VibrationEnabled":{"value":true}}})";

// The host creates the probe, and its handlers capture nothing, so they reach the running test's
// journal through this pointer. Null means that events are dropped.
std::vector<std::string>* g_journal = nullptr;

// Records the flow events, with the frame each one came in.
class FlowProbe : public host::Behaviour {
public:
    // Needs both singletons to exist already. Handlers run in the order the events are raised, so
    // entries within one frame keep that order too.
    void OnStart() override {
        GameC* game = GameC::Instance();
        game->OnInitComplite.Add([] { Note("init"); });
        game->OnLevelStartLoading.Add(
            [](int level) { Note("start loading " + std::to_string(level)); });
        game->OnLevelLoaded.Add([](int level) { Note("loaded " + std::to_string(level)); });
        game->OnLevelEnd.Add([](bool win) { Note(win ? "end win" : "end lose"); });
        LevelsController::Instance()->OnLevelLoadingStart.Add([] { Note("loading start"); });
    }

private:
    static void Note(const std::string& what) {
        if (g_journal)
            g_journal->push_back("f" + std::to_string(host::Time::FrameCount()) + " " + what);
    }
};

}  // namespace

HOST_COMPONENT(FlowProbe, "FlowProbe")

class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        g_journal = &journal;
        // The test's name in the path keeps tests that run side by side apart. The file is removed
        // before the test as well as after it, since a leftover save would turn a first run into a
        // later one.
        prefsFile =
            std::filesystem::temp_directory_path() /
            ("brickrun-flow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        std::filesystem::remove(prefsFile);
    }
    ~FlowTest() override {
        g_journal = nullptr;
        std::filesystem::remove(prefsFile);
    }

    // The caller owns the host. Destroying it and calling this again gives a second run over the
    // same preferences file.
    std::unique_ptr<host::Host> StartHost() {
        host::HostOptions options;
        options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "tests/fixtures/flow";
        options.prefs = prefsFile;
        auto host = std::make_unique<host::Host>(options);
        host->Start();
        return host;
    }

    /// Runs frames until the journal's last entry starts with "loaded" (at most 20 frames).
    void RunUntilLoaded(host::Host& host) {
        // Remembering the size makes the wait need a new entry. Without it, the "loaded" entry of
        // the previous level would end the wait before a frame had run. Entries such as "loading
        // start" do not contain "loaded" and do not end it either.
        std::size_t before = journal.size();
        host.RunUntil(
            [&] {
                return journal.size() > before &&
                       journal.back().find("loaded") != std::string::npos;
            },
            20);
    }

    std::vector<std::string> journal;
    std::filesystem::path prefsFile;
};

TEST_F(FlowTest, StartUpRaisesInitOneFrameLaterThenLoadsTheSavedLevel) {
    auto host = StartHost();
    RunUntilLoaded(*host);
    std::vector<std::string> expected = {"f2 init", "f2 loading start", "f2 start loading 0",
                                         "f4 loaded 0"};
    EXPECT_EQ(journal, expected) << "load completes in frame 3, one more frame of settling";
    host::World& world = host->GetWorld();
    // The main scene stays loaded at position 0 and the level's scene is added after it. Level n
    // sits at build index n + 1, so level 0 is index 1.
    ASSERT_EQ(world.LoadedSceneCount(), 2);
    EXPECT_EQ(world.LoadedScene(1)->buildIndex, 1);
    EXPECT_EQ(world.ActiveScene(), world.LoadedScene(0))
        << "the new scene is not activated by default";
    EXPECT_EQ(host->GetPrefs().GetString("Data"), kFirstRunDocument);
}

TEST_F(FlowTest, NextAdvancesTheCounterAndRestartKeepsIt) {
    auto host = StartHost();
    RunUntilLoaded(*host);
    // Drops the start-up entries, so the expected list begins with the end of the first level.
    journal.clear();
    GameC::Instance()->LevelEnd(true);
    GameC::Instance()->NextLevel();
    RunUntilLoaded(*host);
    // Asked for in the frame the level came in, frame 7, which shows that a new request is taken
    // as soon as the loaded event has been raised.
    GameC::Instance()->RestartLevel();
    RunUntilLoaded(*host);
    // Each load: the unload completes a frame later, the load another frame later, one frame
    // settles.
    std::vector<std::string> expected = {"f4 end win",  "f4 loading start", "f4 start loading 1",
                                         "f7 loaded 1", "f7 loading start", "f7 start loading 1",
                                         "f10 loaded 1"};
    EXPECT_EQ(journal, expected);
    host::World& world = host->GetWorld();
    EXPECT_EQ(world.LoadedSceneCount(), 2) << "the old level scene was unloaded";
    EXPECT_EQ(world.LoadedScene(1)->buildIndex, 1) << "the counter does not choose the scene";
    EXPECT_NE(host->GetPrefs().GetString("Data").find(R"("Level":{"value":1})"), std::string::npos)
        << "the new counter is on disk before the load starts";
}

TEST_F(FlowTest, TheSceneComesFromMinLevelOffsetPlusCurrentLevel) {
    {
        // The inner block closes this store before the host opens the same file.
        host::Prefs prefs(prefsFile);
        std::string document = kFirstRunDocument;
        // The lengths cover the whole entry: 26 characters here, 28 for MinLevelOffset and 19 for
        // Level. A length that no longer matches its text would leave broken JSON behind.
        document.replace(document.find(R"("CurrentLevel":{"value":0})"), 26,
                         R"("CurrentLevel":{"value":2})");
        document.replace(document.find(R"("MinLevelOffset":{"value":0})"), 28,
                         R"("MinLevelOffset":{"value":4})");
        // The search text begins with the opening quote, so it finds the Level entry and not the
        // tail of CurrentLevel.
        document.replace(document.find(R"("Level":{"value":0})"), 19, R"("Level":{"value":9})");
        prefs.SetString("Data", document);
    }
    auto host = StartHost();
    RunUntilLoaded(*host);
    // Offset 4 plus current level 2 gives level 6, which is build index 7. The counter of 9
    // appears only in the event.
    EXPECT_EQ(host->GetWorld().LoadedScene(1)->buildIndex, 7);
    EXPECT_EQ(journal.back(), "f4 loaded 9");
}

TEST_F(FlowTest, ALevelOutsideTheBuildLoadsLevelZeroWithAnError) {
    {
        host::Prefs prefs(prefsFile);
        std::string document = kFirstRunDocument;
        document.replace(document.find(R"("MinLevelOffset":{"value":0})"), 28,
                         R"("MinLevelOffset":{"value":40})");
        prefs.SetString("Data", document);
    }
    // Capture begins before the host starts, because the error is logged during the first load.
    host::LogCapture log;
    auto host = StartHost();
    RunUntilLoaded(*host);
    EXPECT_EQ(log.Count(host::LogLevel::Error, "Level 40 does not exist (the build has 8 levels)"),
              1);
    // Level 0, at build index 1, comes in instead, so the game still has a level to show.
    EXPECT_EQ(host->GetWorld().LoadedScene(1)->buildIndex, 1);
}

TEST_F(FlowTest, ASecondRunReadsWhatTheFirstStored) {
    {
        auto host = StartHost();
        RunUntilLoaded(*host);
        SaveLoadData& data = SLS::Data();
        // The test calls no save of its own: setting the values and letting the host go must be
        // enough for them to reach the file.
        data.Settings.SoundEnabled.SetValue(false);
        data.Game.House.SetValue(
            std::make_shared<std::vector<bool>>(std::vector<bool>{true, false, true}));
    }
    auto host = StartHost();
    // Asked for afresh from the new host. The stored values are there as soon as the start
    // returns, before any level has loaded.
    SaveLoadData& data = SLS::Data();
    EXPECT_FALSE(data.Settings.SoundEnabled.Value());
    EXPECT_EQ(*data.Game.House.Value(), (std::vector<bool>{true, false, true}));
}

TEST_F(FlowTest, WithoutAProviderTheControllerWarnsAndLoadsNothing) {
    host::LogCapture log;
    host::World world;
    host::Scene& scene = world.CreateScene("Main");
    (void)scene;
    host::Node* node = world.CreateNode("Levels");
    auto* controller = node->AddComponent<LevelsController>();
    // No frame has been run, so the warning comes while the component is being added.
    EXPECT_EQ(log.Count(host::LogLevel::Warning, "Провайдер не выбран! Так это не работает"), 1);
    EXPECT_EQ(controller->LevelsCount(), 0);
}

TEST(MonoSingleton, TheFirstInstanceStaysAndAnAbsentOneIsLoggedEachTime) {
    host::LogCapture log;
    {
        host::World world;
        world.CreateScene("Main");
        GameC* first = world.CreateNode("a")->AddComponent<GameC>();
        world.CreateNode("b")->AddComponent<GameC>();
        // The second component neither replaces the first nor takes over the instance.
        EXPECT_EQ(GameC::Instance(), first);
    }
    // Destroying the world clears the instance. Both lookups return null and both are logged,
    // which gives the count of 2.
    EXPECT_EQ(GameC::Instance(), nullptr);
    EXPECT_EQ(GameC::Instance(), nullptr);
    EXPECT_EQ(log.Count(host::LogLevel::Info, "GameC MonoSingletons is null"), 2);
}

TEST_F(FlowTest, StoredNumbersAtTheEndOfTheIntRangeStayThere) {
    {
        host::Prefs prefs(prefsFile);
        std::string document = kFirstRunDocument;
        document.replace(document.find(R"("Level":{"value":0})"), 19,
                         R"("Level":{"value":2147483647})");
        document.replace(document.find(R"("CurrentLevel":{"value":0})"), 26,
                         R"("CurrentLevel":{"value":3})");
        // 2147483644 plus the current level 3 is exactly 2147483647, the largest int, so adding
        // even 1 more would no longer fit.
        document.replace(document.find(R"("MinLevelOffset":{"value":0})"), 28,
                         R"("MinLevelOffset":{"value":2147483644})");
        prefs.SetString("Data", document);
        prefs.SetInt("AH_GA_Level", 2147483647);
    }
    host::LogCapture log;
    auto host = StartHost();
    RunUntilLoaded(*host);
    EXPECT_EQ(log.Count(host::LogLevel::Error, "Level 2147483647 does not exist"), 1)
        << "MinLevelOffset + CurrentLevel stops at the largest int";
    GameC::Instance()->LevelEnd(true);
    GameC::Instance()->NextLevel();
    RunUntilLoaded(*host);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 2147483647)
        << "the level after the largest is the largest";
    // The separately stored number also starts at the largest int and must not wrap to a negative
    // one when a level is won.
    EXPECT_EQ(host->GetPrefs().GetInt("AH_GA_Level"), 2147483647);
}

// Requests while a load is under way, at each of its stages (asked, unloading, loading,
// settling): each is ignored with a warning, and one level comes in, once.
TEST_F(FlowTest, ASecondRequestDuringALoadIsIgnoredWithAWarning) {
    auto host = StartHost();
    RunUntilLoaded(*host);
    host::LogCapture log;
    journal.clear();
    GameC& game = *GameC::Instance();
    game.NextLevel();
    // Three requests in each of frames 4, 5 and 6, all before the level comes in at frame 7, make
    // the 9 warnings expected below.
    for (int stage = 0; stage < 3; ++stage) {
        game.NextLevel();
        game.RestartLevel();
        game.LoadLevel();
        host->RunFrame();
    }
    // Enough frames for a wrongly queued request to show up as a second load in the journal.
    host->RunFrames(10);
    EXPECT_EQ(log.Count(host::LogLevel::Warning, "A level is still loading"), 9);
    std::vector<std::string> expected = {"f4 loading start", "f4 start loading 1", "f7 loaded 1"};
    EXPECT_EQ(journal, expected);
    // Only the first call moves the counter from 0 to 1. Had the three repeated ones counted, it
    // would be 4.
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1) << "the ignored requests advanced nothing";
    EXPECT_EQ(host->GetWorld().LoadedSceneCount(), 2) << "one level scene";

    game.RestartLevel();
    RunUntilLoaded(*host);
    // The loop's 3 frames and the 10 after it bring frame 4 to 17, and a reload takes 3 more,
    // which gives 20.
    EXPECT_EQ(journal.back(), "f20 loaded 1") << "once it is in, requests are taken again";
}
