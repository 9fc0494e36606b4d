// Real play: the bot plays the game from the first level with one physics step per frame, and
// the busiest of its first 12 levels (the most Bullet objects at a time: bricks, obstacles, the
// ground, the triggers, the column and the house) is timed frame by frame.  A first run finds
// that level; a second plays up to it and then through it in blocks of 100 frames, each followed
// by the same steps replayed in a bare Bullet world (MatchedFigures.h).  Counters: those of
// MatchedFigures, plus the frames counted, the frames left out and the slowest frame.  Steady
// frames (`allocs_steady`) are those of steady play: the runner under the player's control (not
// the intro, not the finish and its building sequence), no brick picked up, knocked off or laid
// in that frame or the second before it (the spark, the counter's pop and the throw of a pickup
// play for about that long), no level load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/LevelReport.h"
#include "bench/MatchedFigures.h"
#include "game/control/Movement.h"
#include "game/stack/Inventory.h"
#include "host/app/Host.h"
#include "host/core/Log.h"
#include "host/physics/PhysicsWorld.h"

namespace {

constexpr int kLevels = 12;
constexpr int kBlock = 100;
constexpr int kMaxFrames = 200000;
constexpr int kEventFrames = 50;  // frames after a change of the stack that are not steady

/// One bot-played game, stopped at will.
struct BotGame {
    BotGame()
        : game(Options()), bot((game.Start(), game.GetWorld())), report(game.GetWorld(), {}) {}

    static host::HostOptions Options() {
        host::HostOptions options;
        options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
        options.seed = 1;
        options.frameSeconds = 0.02f;  // the physics step: one step per frame
        return options;
    }
    host::PhysicsWorld& Physics() { return game.GetWorld().System<host::PhysicsWorld>(); }
    /// Plays until `levelEnds` levels have ended; false if it takes too long.
    bool PlayUntil(int levelEnds) {
        while (report.LevelEnds() < levelEnds)
            if (!Frame()) return false;
        return true;
    }
    bool Frame() {
        if (++frames > kMaxFrames) return false;
        bot.BeforeFrame();
        game.RunFrame();
        report.AfterFrame();
        return true;
    }

    host::Host game;
    Autoplay bot;
    LevelReport report;
    int frames = 0;
};

/// The level (counted from 1) of the first 12 played that holds the most Bullet objects at a
/// time, or 0 if the bot does not get through them.
int BusiestLevel() {
    BotGame run;
    std::vector<long> most(kLevels, 0);
    while (run.report.LevelEnds() < kLevels) {
        if (!run.Frame()) return 0;
        long& level = most[std::min(run.report.LevelEnds(), kLevels - 1)];
        level = std::max(level, run.Physics().CountBullet().objects);
    }
    return static_cast<int>(std::max_element(most.begin(), most.end()) - most.begin()) + 1;
}

void BM_RealPlayFrame(benchmark::State& state) {
    host::Log::SetEcho(false);
    int level = BusiestLevel();
    if (!level) return state.SkipWithError("the bot did not get through its levels");
    state.SetLabel("level " + std::to_string(level) + " of a fresh start");
    const float dt = BotGame::Options().frameSeconds;
    for (auto _ : state) {
        BotGame run;
        if (!run.PlayUntil(level - 1)) return state.SkipWithError("the bot did not get there");
        MatchedRun matched(run.Physics());
        double seconds = 0;
        int carried = -1, sinceChange = 0;
        while (run.report.LevelEnds() < level) {
            if (++run.frames > kMaxFrames) return state.SkipWithError("the level did not end");
            run.bot.BeforeFrame();
            seconds += matched.GameFrame([&] { run.game.RunFrame(); });
            run.report.AfterFrame();
            Inventory* stack = Inventory::Exists() ? Inventory::Instance() : nullptr;
            int now = stack ? stack->QuantityBricks() : -1;
            sinceChange = now == carried ? sinceChange + 1 : 0;
            carried = now;
            const Movement* runner = stack ? stack->GetComponent<Movement>() : nullptr;
            bool playing = runner && runner->IsPlayerControll();
            if (sinceChange <= kEventFrames || !playing) matched.MarkEventful();
            if (matched.BlockFrames() == kBlock) matched.EndBlock(dt);
        }
        matched.EndBlock(dt);
        state.SetIterationTime(seconds);
        const MatchedFigures& figures = matched.Figures();
        state.counters["frames"] = static_cast<double>(figures.gameFrames);
        state.counters["left_out"] = static_cast<double>(figures.leftOut);
        state.counters["slowest_ms"] = figures.slowestFrame * 1e3;
        figures.Report(state, "BM_RealPlayFrame");
    }
}

}  // namespace

BENCHMARK(BM_RealPlayFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
