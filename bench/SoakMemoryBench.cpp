// Resident memory over a long play: the bot plays the real game level after level (1,500 by
// default, SOAK_LEVELS to change) with a preferences file and an analytics file as the app
// has them.  Resident memory is read at every level load once every level has been loaded
// once; levels differ in size, so the figures are the highest reading of the first window of
// loads (warm) and of the last one (end), each window up to 50 loads, and the growth between,
// in total and per level; the goal is growth under 0.5 MB.  The heap's bytes in use, read at
// the same loads, tell memory still held from the allocator's free space.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
constexpr std::size_t kWindowLoads = 50;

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

/// The highest of the first and of the last window of readings (each at most half of them).
std::pair<double, double> FirstAndLastPeak(const std::vector<double>& readings) {
    if (readings.empty()) return {0, 0};
    auto window = static_cast<std::ptrdiff_t>(
        std::max<std::size_t>(1, std::min(kWindowLoads, readings.size() / 2)));
    return {*std::max_element(readings.begin(), readings.begin() + window),
            *std::max_element(readings.end() - window, readings.end())};
}

void BM_SoakMemory(benchmark::State& state) {
    host::Log::SetEcho(false);
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("brickrun-soak-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const int levels = SoakLevels();
    std::vector<double> resident, heap;  // one reading a level load, once warm
    resident.reserve(static_cast<std::size_t>(levels) + 1);
    heap.reserve(static_cast<std::size_t>(levels) + 1);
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
            if (loads > levelsInBuild) {
                resident.push_back(ResidentBytes());
                heap.push_back(HeapInUseBytes());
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
    auto [warm, end] = FirstAndLastPeak(resident);
    auto [warmHeap, endHeap] = FirstAndLastPeak(heap);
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
