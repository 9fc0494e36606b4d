// Frame cost of the runner's stack: a physics step plus every behaviour, routine and tween, with
// 0, 50, 150 and 300 carried bricks beside 400 loose ones, next to the host's physics step alone
// and to a bare Bullet world holding the same bodies and joints.  The cost per frame should grow
// linearly with the stack: compare the rows (the 400 loose bricks are a fixed share of each).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "BareBulletWorld.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/World.h"
#include "stack/Brick.h"
#include "stack/Inventory.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame
constexpr int kLooseBricks = 400;
const host::Vec3 kBrickHalfExtents{1.0f, 0.25f, 0.5f};  // the bench brick: scale 2 × 0.5 × 1
const float kLooseSpin = host::Math::Deg2Rad * 90.0f;   // rad/s: a loose brick turns on the spot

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

    /// The same bodies and joints in a bare Bullet world: the kinematic runner, the loose field
    /// turning on the spot as the game's loose bricks do, and the carried bricks where they
    /// stand, each on a spring joint to the one before.
    void MirrorInto(BareBulletWorld& bare) const {
        btRigidBody* front = bare.AddBox(host::Vec3(0.5f), runner->Position(), 0, false, true);
        for (int i = 0; i < kLooseBricks; ++i)
            bare.AddBox(kBrickHalfExtents, LoosePosition(i), 1, true)
                ->setAngularVelocity(btVector3(0, kLooseSpin, 0));
        bool first = true;
        for (const auto& brick : runner->GetComponent<Inventory>()->Bricks()) {
            btRigidBody* body =
                bare.AddBox(kBrickHalfExtents, brick->GetNode().Position(), 1, true);
            bare.AddSpringJoint(*body, *front, 2, first ? 20000.0f : 2000.0f,
                                first ? 200.0f : 30.0f);
            front = body;
            first = false;
        }
    }

    host::World world;
    host::Node* runner = nullptr;
};

/// Counters: the same step in a bare Bullet world ("bare_us") and the frame over it ("xBare").
/// Game frames and bare steps take turns in blocks, so that both see the machine in the same
/// state while each keeps its own data in the caches; the benchmark's time is the game's alone.
void BM_StackFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBlock = 100;
    StackScene scene(static_cast<int>(state.range(0)));
    BareBulletWorld bare;
    scene.MirrorInto(bare);
    for (int i = 0; i < 50; ++i) bare.Step(kStep);  // settle, as the scene has
    Clock::duration frames{}, bareSteps{};
    int bareCount = 0, frameCount = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        scene.world.RunFrame(kStep);
        auto framed = Clock::now();
        frames += framed - start;
        state.SetIterationTime(std::chrono::duration<double>(framed - start).count());
        if (frameCount++ % kBlock != 0)
            continue;  // bare steps after the first frame, then every 100th
        for (int i = 0; i < kBlock; ++i) bare.Step(kStep);
        bareSteps += Clock::now() - framed;
        bareCount += kBlock;
    }
    double bareSeconds = std::chrono::duration<double>(bareSteps).count() / bareCount;
    double frameSeconds =
        std::chrono::duration<double>(frames).count() / static_cast<double>(state.iterations());
    state.counters["bare_us"] = bareSeconds * 1e6;
    state.counters["xBare"] = frameSeconds / bareSeconds;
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
