// Resident memory over 500 level load/unload cycles through every level of the build in turn:
// after the first cycle, at the peak, and at the end.  Growth after the first cycle should stay
// under 1 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "bench/ResidentMemory.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

namespace {

constexpr int kCycles = 500;
constexpr double kMegabyte = 1024.0 * 1024.0;

void BM_LevelCyclesMemory(benchmark::State& state) {
    host::Log::SetEcho(false);
    host::World world;
    host::SceneManager& scenes = world.GetSceneManager();
    scenes.SetContentRoot(std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content");
    scenes.LoadBuildList();
    int levels = scenes.SceneCountInBuild() - 1;  // build index 0 is the main scene
    double afterFirst = 0, peak = 0, last = 0;
    for (auto _ : state) {
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            host::Scene& scene = scenes.LoadNow(1 + cycle % levels);
            world.RunFrame(1.0f / 60.0f);
            world.UnloadScene(scene);
            world.RunFrame(1.0f / 60.0f);
            last = ResidentBytes();
            peak = std::max(peak, last);
            if (cycle == 0) afterFirst = last;
        }
    }
    state.counters["first_MB"] = afterFirst / kMegabyte;
    state.counters["peak_MB"] = peak / kMegabyte;
    state.counters["steady_MB"] = last / kMegabyte;
    state.counters["growth_MB"] = (last - afterFirst) / kMegabyte;
}

}  // namespace

BENCHMARK(BM_LevelCyclesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
