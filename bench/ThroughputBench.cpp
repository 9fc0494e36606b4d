// Headless throughput: the bot plays the real game (main scene and its levels) through its
// first 12 levels with fixed 1/60 s frames, as fast as it can; the figure is game seconds per
// wall second ("xRealTime", bot included), which should be at least 250, and the same for the
// game's frames alone ("xRealTime_game", the bot's look at the level left out).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/Autoplay.h"
#include "app/LevelReport.h"
#include "host/app/Host.h"
#include "host/core/Log.h"

namespace {

constexpr int kLevels = 12;
constexpr int kMaxFrames = 12 * 60 * 60 * 5;  // five minutes of game time per level

void BM_AutoplayThroughput(benchmark::State& state) {
    host::Log::SetEcho(false);
    double wallSeconds = 0, frameSeconds = 0;
    long frames = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        host::HostOptions options;
        options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
        options.seed = 1;
        host::Host game(options);
        game.Start();
        Autoplay bot(game.GetWorld());
        LevelReport report(game.GetWorld(), {});
        auto begin = Clock::now();
        for (int frame = 0; frame < kMaxFrames && report.LevelEnds() < kLevels; ++frame) {
            bot.BeforeFrame();
            auto frameBegin = Clock::now();
            game.RunFrame();
            frameSeconds += std::chrono::duration<double>(Clock::now() - frameBegin).count();
            report.AfterFrame();
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
        if (report.LevelEnds() < kLevels) state.SkipWithError("the bot did not finish 12 levels");
    }
    double gameSeconds = static_cast<double>(frames) / 60.0;
    state.counters["game_s"] = gameSeconds;
    state.counters["xRealTime"] = gameSeconds / wallSeconds;
    state.counters["xRealTime_game"] = gameSeconds / frameSeconds;
}

}  // namespace

BENCHMARK(BM_AutoplayThroughput)->Iterations(1)->Unit(benchmark::kMillisecond);
