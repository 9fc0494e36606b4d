// Frame cost of the runner's stack: a physics step plus every behaviour, routine and tween, with
// 0, 50, 150 and 300 carried bricks beside 400 loose ones turning on the ground, next to the
// host's physics step alone and to a bare Bullet world built from the game's own (the same
// objects, trigger pairs, constraint rows and proxies).  The cost per frame should grow
// linearly with the stack: compare the rows (the 400 loose bricks are a fixed share of each).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench/MatchedFigures.h"
#include "game/stack/Brick.h"
#include "game/stack/Inventory.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/World.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame
constexpr int kLooseBricks = 400;

host::Vec3 LoosePosition(int i) {
    return {10.0f + 3.0f * (i % 20), 0.5f, 3.0f * (i / 20)};
}

/// The bench track with `carried` bricks collected by the runner and a field of loose ones.
class StackScene {
public:
    explicit StackScene(int carried) {
        host::Log::SetEcho(false);  // every pickup logs its vibration
        host::SceneManager& scenes = world.GetSceneManager();
        scenes.SetContentRoot(std::string(BRICKRUN_SOURCE_DIR) + "/tests/fixtures/stack");
        scenes.SetBuildList({"scenes/Bench.json"});
        world.SetActiveScene(&scenes.LoadNow(0));
        host::Node& brick = *scenes.Template("templates/Brick.json");
        // Loose bricks in a 20 × 20 field beside the stack's line.
        for (int i = 0; i < kLooseBricks; ++i)
            world.Instantiate(brick, LoosePosition(i), host::Quat(1, 0, 0, 0));
        world.RunFrame(kStep);
        runner = world.FindNode("Runner");
        Inventory& stack = *runner->GetComponent<Inventory>();
        for (int i = 0; i < carried; ++i) {
            Brick& next = *world.Instantiate(brick, {-10.0f, 0.5f, 0.0f}, host::Quat(1, 0, 0, 0))
                               ->GetComponent<Brick>();
            world.RunFrame(kStep);
            next.GetNode().SetPositionAndRotation(runner->Position() + host::Vec3(0, 0, -0.8f),
                                                  host::Quat(1, 0, 0, 0));
            for (int frame = 0; frame < 10 && !stack.Contains(next); ++frame) world.RunFrame(kStep);
        }
        if (stack.QuantityBricks() != carried)
            throw std::runtime_error("the bench stack did not fill");
    }

    host::World world;
    host::Node* runner = nullptr;
};

/// Game frames in blocks of 100, each followed by the same steps in a bare Bullet world
/// (MatchedFigures.h); the benchmark's time is the game's alone.
void BM_StackFrame(benchmark::State& state) {
    StackScene scene(static_cast<int>(state.range(0)));
    MatchedRun run(scene.world.System<host::PhysicsWorld>());
    for (auto _ : state) {
        state.SetIterationTime(run.GameFrame([&] { scene.world.RunFrame(kStep); }));
        if (run.BlockFrames() == 100) run.EndBlock(kStep);
    }
    run.EndBlock(kStep);
    run.Figures().Report(state, "BM_StackFrame/" + std::to_string(state.range(0)));
}

void BM_HostPhysicsStep(benchmark::State& state) {
    StackScene scene(static_cast<int>(state.range(0)));
    host::PhysicsWorld& physics = scene.world.System<host::PhysicsWorld>();
    for (auto _ : state) physics.PhysicsStep(kStep);
}

}  // namespace

BENCHMARK(BM_StackFrame)
    ->Arg(0)
    ->Arg(50)
    ->Arg(150)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostPhysicsStep)->Arg(0)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);
