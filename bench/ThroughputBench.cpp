// Headless throughput: the bot plays the real game (main scene and its levels) for a minute of
// game time with fixed 1/60 s frames, as fast as it can; the figure is game seconds per wall
// second ("xRealTime", bot included), which should be at least 100, and the same for the game's
// frames alone ("xRealTime_game", the bot's look at the level left out).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/Autoplay.h"
#include "host/app/Host.h"
#include "host/core/Log.h"

namespace {

constexpr int kFrames = 3600;  // one minute of game time

void BM_AutoplayThroughput(benchmark::State& state) {
    host::Log::SetEcho(false);
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
    options.seed = 1;
    host::Host game(options);
    game.Start();
    Autoplay bot(game.GetWorld());
    double wallSeconds = 0, frameSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto begin = Clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            bot.BeforeFrame();
            auto frameBegin = Clock::now();
            game.RunFrame();
            frameSeconds += std::chrono::duration<double>(Clock::now() - frameBegin).count();
        }
        wallSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
    }
    double gameSeconds = static_cast<double>(state.iterations()) * kFrames * options.frameSeconds;
    state.counters["game_s"] = gameSeconds;
    state.counters["xRealTime"] = gameSeconds / wallSeconds;
    state.counters["xRealTime_game"] = gameSeconds / frameSeconds;
}

}  // namespace

BENCHMARK(BM_AutoplayThroughput)->Iterations(1)->Unit(benchmark::kMillisecond);
