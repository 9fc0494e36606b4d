// Drawing offscreen at the design resolution: the demo scene (600 loose bricks, a carried stack,
// props, particles and a label), the busiest real level mid-run with the bot's stack, and the
// frame of real play a second after the first block of levels ends (the house finished, its
// roof's flash, the win panel and its confetti) at the low and the high tier.  The cost of one
// frame's drawing, finished on the GPU; "fps" should be at least 60 on Mesa's software rasteriser
// for the busiest frame, whose threads share the machine's cores ("cores").  The label is the tier.
// `allocs_frame` counts the heap allocations (operator new, on any thread) per drawn frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/Autoplay.h"
#include "app/LevelReport.h"
#include "bench/AllocationCounter.h"
#include "game/flow/SceneLevelsProvider.h"
#include "game/save/SaveLoadSystem.h"
#include "host/app/Host.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/render/OffscreenContext.h"
#include "host/render/Renderer.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";

/// Draws `world` once per iteration at the tier `quality` and reports frames per second.
void RenderFrames(benchmark::State& state, host::World& world,
                  host::RenderQuality quality = host::RenderQuality::Automatic) {
    std::string whyNot;
    auto context = host::OffscreenContext::Create(720, 1280, whyNot);
    if (!context) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    host::Renderer renderer(quality);
    state.SetLabel(std::string(host::RenderQualityName(renderer.Quality())));
    // Two frames first, untimed: the first draws build the shaders and upload the meshes.
    for (int i = 0; i < 2; ++i) renderer.Render(world, {720.0f, 1280.0f});
    glFinish();
    std::uint64_t allocations = AllocationCount();
    for (auto _ : state) {
        renderer.Render(world, {720.0f, 1280.0f});
        glFinish();
    }
    state.counters["allocs_frame"] =
        static_cast<double>(AllocationCount() - allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

/// Level number (0-based) whose scene file is largest: the one with the most things in it.
int BusiestLevel(host::SceneManager& scenes) {
    int busiest = 1;
    for (int index = 1; index < scenes.SceneCountInBuild(); ++index)
        if (std::filesystem::file_size(kContent / scenes.ScenePath(index)) >
            std::filesystem::file_size(kContent / scenes.ScenePath(busiest)))
            busiest = index;
    return busiest - 1;
}

/// The busiest level after the bot has played it for ten seconds, carrying what it picked up.
void BM_RenderBusiestLevel(benchmark::State& state) {
    host::Log::SetEcho(false);
    host::HostOptions options;
    options.content = kContent;
    options.seed = 1;
    host::Host game(options);
    game.Start();
    game.RunFrames(10);
    host::World& world = game.GetWorld();
    auto* provider = world.FindObjectOfType<SceneLevelsProvider>();
    if (!provider) {
        state.SkipWithError("the main scene has no SceneLevelsProvider");
        return;
    }
    int level = BusiestLevel(world.GetSceneManager());
    provider->LoadLevel(level);
    Autoplay bot(world);
    for (int frame = 0; frame < 600; ++frame) {
        bot.BeforeFrame();
        game.RunFrame();
    }
    RenderFrames(state, world);
}
BENCHMARK(BM_RenderBusiestLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The bot plays from a fresh start until the first house is finished and its level has ended,
/// and a second more passes: the finished house with its roof and the roof's flash, the win
/// panel with its confetti.  The busiest frame of real play, drawn at each tier.
void BM_RenderHouseFinished(benchmark::State& state, host::RenderQuality quality) {
    host::Log::SetEcho(false);
    host::HostOptions options;
    options.content = kContent;
    options.seed = 1;
    host::Host game(options);
    game.Start();
    Autoplay bot(game.GetWorld());
    LevelReport report(game.GetWorld(), {});
    // A finished house moves the game on to the next block's levels.
    auto finished = [] { return SLS::Data().Game.MinLevelOffset.Value() > 0; };
    int endsBefore = 0;
    for (int frame = 0; frame < 60 * 60 * 10; ++frame) {
        if (!finished()) endsBefore = report.LevelEnds();
        if (finished() && report.LevelEnds() > endsBefore) break;
        bot.BeforeFrame();
        game.RunFrame();
        report.AfterFrame();
    }
    if (!finished()) return state.SkipWithError("the bot did not finish the house");
    // A second on, with the bot's hand off: the roof is on with its flash, the confetti flies
    // over the win panel.
    game.RunFrames(60);
    RenderFrames(state, game.GetWorld(), quality);
}
BENCHMARK_CAPTURE(BM_RenderHouseFinished, low, host::RenderQuality::Low)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderHouseFinished, high, host::RenderQuality::High)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RenderDemoFrame(benchmark::State& state) {
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content/demo";
    host::Host game(options);
    game.Start();
    game.RunFrames(10);
    RenderFrames(state, game.GetWorld());
}
BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
