// Real play: the bot plays the game from the first level with one physics step per frame, and
// the busiest of its first 12 levels (the most Bullet objects at a time: bricks, obstacles, the
// ground, the triggers, the column and the house) is timed frame by frame.  A first run finds
// that level; a second plays up to it and then through it in blocks of 100 frames, each followed
// by the same steps replayed in a bare Bullet world (MatchedFigures.h).  Counters: those of
// MatchedFigures, plus the frames counted, the frames left out and the slowest frame.
//
// Allocations are counted over every frame of the level, the physics steps' matching aside,
// from the continue press that loads it to its end, and told apart by app/SteadyFrames.h:
// `allocs_steady` is per steady frame (whatever effects of an earlier pickup still play),
// `allocs_play` per frame of all but the load frames, `steady_allocating` the steady frames
// that allocated at all.  With BRICKRUN_ALLOC_TRACE=FILE, the call stacks of every allocation
// of a steady frame go to FILE (module offsets, for addr2line).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/LevelReport.h"
#include "app/SteadyFrames.h"
#include "bench/AllocationCounter.h"
#include "bench/MatchedFigures.h"
#include "host/app/Host.h"
#include "host/core/Log.h"
#include "host/physics/PhysicsWorld.h"

namespace {

constexpr int kLevels = 12;
constexpr int kBlock = 100;
constexpr int kMaxFrames = 200000;

/// Allocations per frame of steady play and of all play but loads.
struct PlayAllocations {
    long steadyFrames = 0, playFrames = 0, steadyAllocating = 0;
    std::uint64_t steady = 0, play = 0;

    /// Adds a frame of `kind`; true if it was steady.
    bool Add(FrameKind kind, std::uint64_t allocations) {
        if (kind == FrameKind::Load) return false;
        ++playFrames;
        play += allocations;
        if (kind != FrameKind::Steady) return false;
        ++steadyFrames;
        steady += allocations;
        steadyAllocating += allocations ? 1 : 0;
        return true;
    }
    void Report(benchmark::State& state) const {
        auto per = [](std::uint64_t sum, long frames) {
            return frames ? static_cast<double>(sum) / static_cast<double>(frames) : 0.0;
        };
        state.counters["steady_frames"] = static_cast<double>(steadyFrames);
        state.counters["allocs_steady"] = per(steady, steadyFrames);
        state.counters["steady_allocating"] = static_cast<double>(steadyAllocating);
        state.counters["play_frames"] = static_cast<double>(playFrames);
        state.counters["allocs_play"] = per(play, playFrames);
    }
};

/// The file named by BRICKRUN_ALLOC_TRACE, or none.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> TraceFile() {
    const char* name = std::getenv("BRICKRUN_ALLOC_TRACE");
    return {name && *name ? std::fopen(name, "w") : nullptr, &std::fclose};
}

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
        auto trace = TraceFile();
        if (trace) RecordAllocationStacks(false);  // the stack walk allocates once, here
        double seconds = 0;
        PlayAllocations allocations;
        SteadyFrames frames(run.game.GetWorld());
        while (run.report.LevelEnds() < level) {
            if (++run.frames > kMaxFrames) return state.SkipWithError("the level did not end");
            run.bot.BeforeFrame();
            seconds += matched.GameFrame([&] {
                if (trace) RecordAllocationStacks(true);
                run.game.RunFrame();
                if (trace) RecordAllocationStacks(false);
            });
            run.report.AfterFrame();
            bool steady = allocations.Add(frames.AfterFrame(), matched.LastFrameAllocations());
            if (trace && steady && matched.LastFrameAllocations())
                WriteAllocationStacks(trace.get(), ("frame " + std::to_string(run.frames)).c_str());
            ClearAllocationStacks();
            if (matched.BlockFrames() == kBlock) matched.EndBlock(dt);
        }
        matched.EndBlock(dt);
        allocations.Report(state);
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
