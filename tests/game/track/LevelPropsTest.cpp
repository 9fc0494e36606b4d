// The game's own level scenes: props that would fire by themselves during the load (under the
// fader) wait for play instead.  The cement shows up when the runner comes near, and coins fly
// from where the runner bursts an obstacle.
#include "game/stack/Inventory.h"
#include "game/track/Cement.h"
#include "game/track/CoinMove.h"
#include "host/graphics/Camera.h"
#include "host/prefs/Prefs.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

/// Nodes with a coin on them in the loaded scenes.
/// The coins in play (an obstacle keeps its coins asleep until it is burst).
std::vector<host::Node*> Coins(host::World& world) {
    std::vector<host::Node*> coins;
    world.ForEachLiveNode([&](host::Node& node) {
        if (node.ActiveInHierarchy() && node.GetComponent<CoinMove>()) coins.push_back(&node);
    });
    return coins;
}

}  // namespace

class LevelPropsTest : public InterfaceFixture {
protected:
    /// Starts a run on level `number` (0-based) of the first block.
    void StartOnLevel(int number) {
        host::Prefs(prefsFile).SetString(
            "Data", R"({"Game":{"CurrentLevel":{"value":)" + std::to_string(number) + "}}}");
        StartRun();
    }
    host::Node& Runner() { return Find<Inventory>().GetNode(); }
};

TEST_F(LevelPropsTest, TheCementShowsUpWhenTheRunnerComesNearNotDuringTheLoad) {
    host::Haptics::ClearRequests();
    StartOnLevel(1);  // Level02: a cement beside the track at z 30
    Cement& cement = Find<Cement>();
    host::Node& patch = *cement.GetNode().Find("Patch");
    Seconds(1.0f);
    EXPECT_FALSE(patch.ActiveSelf()) << "the liquid hangs clear of the cement's trigger";
    EXPECT_TRUE(host::Haptics::Requests().empty());

    World().FindNode("Bricks")->SetActive(false);  // no pickup vibrates meanwhile
    Runner().SetPosition({0.0f, 0.5f, cement.GetNode().Position().z - 10.0f});
    Seconds(1.0f);
    EXPECT_TRUE(patch.ActiveSelf()) << "the pour reached the cement";
    EXPECT_EQ(host::Haptics::Requests(), std::vector<std::int64_t>{10});
}

TEST_F(LevelPropsTest, CoinsFlyFromAnObstacleTheRunnerBursts) {
    StartOnLevel(0);  // Level01: an obstacle at x 1.8, z 60
    EXPECT_TRUE(Coins(World()).empty()) << "no coin is placed in the level";
    World().FindNode("Bricks")->SetActive(false);  // nothing in front of the runner
    Runner().SetPosition({1.8f, 0.5f, 55.0f});
    World().PushPointer({host::PointerAction::Down, {360, 500}});  // the first touch starts it
    World().PushPointer({host::PointerAction::Up, {360, 500}});
    ASSERT_TRUE(game->RunUntil([&] { return !Coins(World()).empty(); }, 120))
        << "no coin came out of the obstacle";
    std::vector<host::Node*> coins = Coins(World());
    EXPECT_EQ(coins.size(), 3u);
    host::Camera& camera = *host::Camera::Main();
    host::Vec3 start = camera.WorldToScreenPoint(coins[0]->Position());
    Seconds(0.25f);
    ASSERT_TRUE(coins[0]->ActiveInHierarchy()) << "still in flight, in view";
    host::Vec3 later = camera.WorldToScreenPoint(coins[0]->Position());
    EXPECT_LT(later.x, start.x) << "toward the counter at the top left";
    EXPECT_GT(later.y, start.y);
    Seconds(1.0f);
    EXPECT_TRUE(Coins(World()).empty()) << "collected";
}
