// Resident memory over a long play: the bot plays the real game level after level (1,500 by
// default, SOAK_LEVELS to change) with a preferences file and an analytics file as the app
// has them.  The figures are resident memory once every level has been loaded once, at the
// end, and the growth between, in total and per level; the goal is growth under 0.5 MB.  The
// heap's bytes in use at the same two moments tell memory still held from the allocator's
// free space.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Autoplay.h"
#include "bench/ResidentMemory.h"
#include "game/flow/LevelsController.h"
#include "host/app/Host.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/scene/World.h"
#include "host/services/AnalyticsSink.h"

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr int kMaxFramesPerLevel = 60 * 60 * 3;

int SoakLevels() {
    const char* text = std::getenv("SOAK_LEVELS");
    int levels = text ? std::atoi(text) : 0;
    return levels > 0 ? levels : 1500;
}

/// Where a run stopped, to replay it: the frame and the build indices of the loaded scenes.
std::string LoadedScenes(host::World& world, int frames) {
    std::ostringstream text;
    text << "stopped at frame " << frames << " with build indices";
    for (int s = 0; s < world.LoadedSceneCount(); ++s)
        text << " " << world.LoadedScene(s)->buildIndex;
    text << " loaded";
    return text.str();
}

void BM_SoakMemory(benchmark::State& state) {
    host::Log::SetEcho(false);
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("brickrun-soak-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const int levels = SoakLevels();
    double warm = 0, end = 0, warmHeap = 0, endHeap = 0;
    int played = 0, frames = 0, levelsInBuild = 0;
    std::string stuck;
    for (auto _ : state) {
        host::AnalyticsSink analytics(dir / "analytics.jsonl");
        host::AnalyticsSink::SetCurrent(&analytics);
        host::HostOptions options;
        options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
        options.prefs = dir / "prefs.json";
        options.seed = 1;
        host::Host game(options);
        game.Start();
        Autoplay bot(game.GetWorld());
        levelsInBuild = game.GetWorld().GetSceneManager().SceneCountInBuild() - 1;
        int loads = 0, framesThisLevel = 0;
        int subscription = LevelsController::Instance()->OnLevelLoaded.Add([&] {
            ++loads;
            framesThisLevel = 0;
            // Both figures are taken at the same moment of a level load.
            if (loads == levelsInBuild + 1) {
                warm = ResidentBytes();
                warmHeap = HeapInUseBytes();
            }
            if (loads > levelsInBuild + 1) {  // the last load's, when a level does not end too
                end = ResidentBytes();
                endHeap = HeapInUseBytes();
            }
        });
        while (loads - 1 < levels && framesThisLevel++ < kMaxFramesPerLevel) {
            bot.BeforeFrame();
            game.RunFrame();
            ++frames;
        }
        played = loads - 1;
        if (played < levels) stuck = LoadedScenes(game.GetWorld(), frames);
        if (LevelsController::Exists())
            LevelsController::Instance()->OnLevelLoaded.Remove(subscription);
        host::AnalyticsSink::SetCurrent(nullptr);
    }
    std::filesystem::remove_all(dir);
    if (played < levels) {
        std::ostringstream error;
        error << "a level did not end; played " << played << ", " << stuck
              << "; resident growth until then " << (end - warm) / kMegabyte << " MB";
        state.SkipWithError(error.str().c_str());
    }
    state.counters["levels"] = played;
    state.counters["frames"] = frames;
    state.counters["warm_MB"] = warm / kMegabyte;
    state.counters["end_MB"] = end / kMegabyte;
    state.counters["growth_MB"] = (end - warm) / kMegabyte;
    state.counters["heap_growth_MB"] = (endHeap - warmHeap) / kMegabyte;
    state.counters["KB_per_level"] = (end - warm) / 1024.0 / std::max(1, played - levelsInBuild);
}

}  // namespace

BENCHMARK(BM_SoakMemory)->Iterations(1)->Unit(benchmark::kSecond);
