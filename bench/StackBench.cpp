// Frame cost of the runner's stack: a physics step plus every behaviour of the stack, with 50,
// 150 and 300 carried bricks beside 400 loose ones, next to the bare physics step of the same
// bodies.  The cost per frame should grow linearly with the stack.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/World.h"
#include "stack/Brick.h"
#include "stack/Inventory.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame
constexpr int kLooseBricks = 400;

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
            world.Instantiate(brick, {10.0f + 3.0f * (i % 20), 0.5f, 3.0f * (i / 20)},
                              host::Quat(1, 0, 0, 0));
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

void BM_StackFrame(benchmark::State& state) {
    StackScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.world.RunFrame(kStep);
    state.SetComplexityN(state.range(0));
}

void BM_BarePhysicsStep(benchmark::State& state) {
    StackScene scene(static_cast<int>(state.range(0)));
    host::PhysicsWorld& physics = scene.world.System<host::PhysicsWorld>();
    for (auto _ : state) physics.PhysicsStep(kStep);
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_StackFrame)
    ->Arg(50)
    ->Arg(150)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BarePhysicsStep)
    ->Arg(50)
    ->Arg(150)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
