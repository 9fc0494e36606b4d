// The shipped levels: each scene of the build loads and runs its first second without an
// error or a warning, and holds what a level needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "game/camera/CameraController.h"
#include "game/house/Finish.h"
#include "game/house/House.h"
#include "game/stack/Brick.h"
#include "game/stack/Inventory.h"
#include "game/stack/TypeOfPlace.h"
#include "host/app/Host.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "tests/ProcessRun.h"

namespace {

template <class T>
std::vector<T*> InScene(host::Scene& scene) {
    std::vector<T*> found;
    for (int i = 0; i < scene.RootCount(); ++i)
        for (T* item : scene.Root(i)->GetComponentsInChildren<T>(true)) found.push_back(item);
    return found;
}

}  // namespace

TEST(LevelContent, EveryLevelLoadsCleanAndHoldsATrackAFinishAndAHouse) {
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
    options.seed = 1;
    host::Host game(options);
    game.Start();
    game.RunFrames(5);
    host::World& world = game.GetWorld();
    host::SceneManager& scenes = world.GetSceneManager();
    ASSERT_GE(scenes.SceneCountInBuild(), 13) << "the main scene and at least twelve levels";

    std::set<int> arrangements;
    std::set<std::string> houses;
    for (int index = 1; index < scenes.SceneCountInBuild(); ++index) {
        SCOPED_TRACE(scenes.ScenePath(index));
        while (host::Scene* loaded = world.LoadedScene(1)) world.UnloadScene(*loaded);
        host::LogCapture log;
        host::Scene& level = scenes.LoadNow(index);
        game.RunFrames(60);
        EXPECT_EQ(log.Count(host::LogLevel::Error), 0);
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 0);

        ASSERT_EQ(InScene<Inventory>(level).size(), 1u);
        arrangements.insert(static_cast<int>(InScene<Inventory>(level)[0]->MethodPlace()));
        EXPECT_EQ(InScene<CameraController>(level).size(), 1u);
        auto bricks = InScene<Brick>(level);
        EXPECT_GE(bricks.size(), 60u);
        EXPECT_LE(bricks.size(), 150u);
        auto finishes = InScene<Finish>(level);
        ASSERT_EQ(finishes.size(), 1u);
        House* house = finishes[0]->CurrentHouse();
        ASSERT_NE(house, nullptr);
        EXPECT_GE(house->Bricks().size(), 24u);
        houses.insert(house->GetNode().name);
        int block = (index - 1) / Finish::LevelsPerHouse;
        EXPECT_EQ(houses.size(), static_cast<std::size_t>(block + 1))
            << "one house per block of four";
    }
    EXPECT_EQ(arrangements.size(), 4u) << "every stack arrangement appears";
}

TEST(LevelContent, CommittedScenesAreWhatTheLevelToolMakes) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 here";
    std::string command =
        "python3 " + std::string(BRICKRUN_SOURCE_DIR) + "/tools/make_levels.py --check 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/make-levels and commit what it writes";
}

TEST(LevelContent, TheLevelToolRefusesObstaclesCloseBeforeTheFinishZone) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 here";
    // A track 100 long: the zone's front edge is at z 85.5, so obstacles must stand at 60.5 or
    // before.
    struct Case {
        const char* obstacles;
        bool refused;
    } cases[] = {
        {R"([{"x": 0, "z": 60}])", false},
        {R"([{"x": 0, "z": 70}])", true},
        {R"([{"z": 50, "group": [{"x": -2}, {"x": 2, "dz": 12}]}])", true},
        {R"([{"z": 50, "group": [{"x": -2}, {"x": 2, "dz": 10}]}])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obstacles);
        std::string level = R"({"name": "LevelNear", "length": 100, "obstacles": )" +
                            std::string(c.obstacles) + "}";
        std::string command = "cd " + std::string(BRICKRUN_SOURCE_DIR) +
                              "/tools && python3 -c 'import json, make_levels; "
                              "make_levels.check_obstacle_clearance(json.loads(\"\"\"" +
                              level + "\"\"\"))'";
        ProcessResult run = RunCommand(command);
        EXPECT_FALSE(run.signalled) << run.output;
        EXPECT_EQ(run.exitCode != 0, c.refused) << run.output;
        if (c.refused) {
            EXPECT_NE(run.output.find("LevelNear"), std::string::npos) << run.output;
        }
    }
}
