// Level load: reading, building, placing and settling (one frame) the largest level scene of
// the build in content/, next to parsing the same JSON text alone.  Templates stay loaded
// between iterations, as they do in the game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "host/content/SceneFile.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

namespace {

const std::filesystem::path kContent = BRICKRUN_SOURCE_DIR "/content";

/// The build index of the largest level file (build index 1 on) in the content folder's build.
int LargestLevel(host::SceneManager& scenes) {
    int largest = 1;
    for (int index = 1; index < scenes.SceneCountInBuild(); ++index)
        if (std::filesystem::file_size(kContent / scenes.ScenePath(index)) >
            std::filesystem::file_size(kContent / scenes.ScenePath(largest)))
            largest = index;
    return largest;
}

/// Seconds of one bare parse of `text`, averaged over a few runs.
double ParseSeconds(const std::string& text) {
    constexpr int kRuns = 50;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

/// Also reports the load's cost as a multiple of the bare parse ("xParse").
void BM_LevelLoad(benchmark::State& state) {
    host::Log::SetEcho(false);
    host::World world;
    host::SceneManager& scenes = world.GetSceneManager();
    scenes.SetContentRoot(kContent);
    scenes.LoadBuildList();
    int level = LargestLevel(scenes);
    const std::string& path = scenes.ScenePath(level);
    double parseSeconds = ParseSeconds(host::SceneFile::ReadText(kContent / path, path));
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        host::Scene& scene = scenes.LoadNow(level);
        world.RunFrame(1.0f / 60.0f);
        world.UnloadScene(scene);
    }
    double loadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    state.counters["xParse"] = loadSeconds / parseSeconds;
    state.SetLabel(path);
}

void BM_LevelJsonParse(benchmark::State& state) {
    host::World world;
    host::SceneManager& scenes = world.GetSceneManager();
    scenes.SetContentRoot(kContent);
    scenes.LoadBuildList();
    const std::string& path = scenes.ScenePath(LargestLevel(scenes));
    std::string text = host::SceneFile::ReadText(kContent / path, path);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetLabel(path);
    state.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace

BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelJsonParse)->Unit(benchmark::kMicrosecond);
