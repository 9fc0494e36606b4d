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

/// The level as one self-contained document: every node that instantiates a template is
/// replaced by the template's own description (expanded the same way) with the instance's
/// keys laid over it.  This is the text a format without templates would have to parse.
nlohmann::json Expanded(const nlohmann::json& node) {
    nlohmann::json copy = node;
    if (node.contains("template")) {
        std::string path = node["template"];
        copy = Expanded(nlohmann::json::parse(host::SceneFile::ReadText(kContent / path, path)));
        for (auto it = node.begin(); it != node.end(); ++it)
            if (it.key() != "template") copy[it.key()] = it.value();
    }
    if (copy.contains("children"))
        for (auto& child : copy["children"]) child = Expanded(child);
    if (copy.contains("nodes"))
        for (auto& root : copy["nodes"]) root = Expanded(root);
    return copy;
}

/// Seconds of one bare parse of `text`, averaged over a few runs.
double ParseSeconds(const std::string& text) {
    constexpr int kRuns = 50;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

/// The iteration's time includes unloading the level again; the counters split it: the load
/// (read, build, place, one frame) in "load_us", as a multiple of the bare parse of the scene
/// file in "xParse" and of the level's text with its templates expanded in "xParseExpanded",
/// and the unload in "unload_us".
void BM_LevelLoad(benchmark::State& state) {
    host::Log::SetEcho(false);
    host::World world;
    host::SceneManager& scenes = world.GetSceneManager();
    scenes.SetContentRoot(kContent);
    scenes.LoadBuildList();
    int level = LargestLevel(scenes);
    const std::string& path = scenes.ScenePath(level);
    std::string text = host::SceneFile::ReadText(kContent / path, path);
    double parseSeconds = ParseSeconds(text);
    double expandedSeconds = ParseSeconds(Expanded(nlohmann::json::parse(text)).dump(1));
    using Clock = std::chrono::steady_clock;
    Clock::duration loading{}, unloading{};
    for (auto _ : state) {
        auto start = Clock::now();
        host::Scene& scene = scenes.LoadNow(level);
        world.RunFrame(1.0f / 60.0f);
        auto loaded = Clock::now();
        world.UnloadScene(scene);
        auto unloaded = Clock::now();
        loading += loaded - start;
        unloading += unloaded - loaded;
    }
    auto perIteration = [&](Clock::duration total) {
        return std::chrono::duration<double>(total).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["load_us"] = perIteration(loading) * 1e6;
    state.counters["unload_us"] = perIteration(unloading) * 1e6;
    state.counters["xParse"] = perIteration(loading) / parseSeconds;
    state.counters["xParseExpanded"] = perIteration(loading) / expandedSeconds;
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
