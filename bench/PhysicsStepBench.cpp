// One physics step of a level-sized scene (the ground, the runner, 300 loose bricks and a chain
// of one-way jointed bricks behind the runner) through the host, beside a bare Bullet world built
// from the host's Bullet world: the same objects, proxies, constraint rows and pair rules.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <string>

#include "bench/MatchedFigures.h"

#include "host/physics/Collider.h"
#include "host/physics/ConfigurableJoint.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/scene/World.h"

using namespace host;

namespace {

constexpr float Step = 0.02f;
constexpr int LooseBricks = 300;
constexpr float Spacing = 1.1f;

Vec3 LoosePosition(int i) {
    return {-3.0f + 1.5f * static_cast<float>(i % 5), 0.5f,
            5.0f + 2.0f * static_cast<float>(i / 5)};
}
Vec3 ChainPosition(int i) {
    return {0.0f, 0.5f, -Spacing * static_cast<float>(i + 1)};
}

class Cruise : public Behaviour {
public:
    void OnFixedUpdate() override { GetComponent<RigidBody>()->SetVelocity({0, 0, 10}); }
};

struct HostScene {
    World world;

    explicit HostScene(int chain) {
        world.CreateScene("Bench");
        Node* ground = world.CreateNode("ground");
        ground->SetPosition({0, -0.5f, 200});
        ground->AddComponent<BoxCollider>()->SetSize({8, 1, 500});
        Node* runner = world.CreateNode("runner");
        runner->SetPosition({0, 0.5f, 0});
        runner->AddComponent<BoxCollider>();
        RigidBody* front = runner->AddComponent<RigidBody>();
        front->SetConstraints(FreezeRotation);
        runner->AddComponent<Cruise>();
        for (int i = 0; i < LooseBricks; ++i) Brick(LoosePosition(i));
        for (int i = 0; i < chain; ++i) {
            RigidBody* brick = Brick(ChainPosition(i));
            auto* joint = brick->GetNode().AddComponent<ConfigurableJoint>();
            joint->SetXDrive({i == 0 ? 20000.0f : 2000.0f, i == 0 ? 200.0f : 30.0f});
            joint->SetConnectedMassScale(0.0f);
            joint->SetYMotion(JointMotion::Locked);
            joint->SetZMotion(JointMotion::Locked);
            joint->SetAngularXMotion(JointMotion::Locked);
            joint->SetAngularYMotion(JointMotion::Locked);
            joint->SetAngularZMotion(JointMotion::Locked);
            joint->SetConnectedBody(front);
            front = brick;
        }
        world.RunFrame(Step);
    }

    RigidBody* Brick(const Vec3& position) {
        Node* node = world.CreateNode("brick");
        node->SetPosition(position);
        auto* box = node->AddComponent<BoxCollider>();
        box->SetSize({1, 0.5f, 1});
        box->SetTrigger(true);
        auto* body = node->AddComponent<RigidBody>();
        body->SetUseGravity(false);
        return body;
    }
};

}  // namespace

/// One frame with one physics step through the host, in blocks of 100 frames, each followed by
/// the same steps in a bare Bullet world (MatchedFigures.h).
static void PhysicsStep(benchmark::State& state) {
    int chain = static_cast<int>(state.range(0));
    HostScene scene(chain);
    MatchedRun run(scene.world.System<host::PhysicsWorld>());
    for (auto _ : state) {
        state.SetIterationTime(run.GameFrame([&] { scene.world.RunFrame(Step); }));
        if (run.BlockFrames() == 100) run.EndBlock(Step);
    }
    run.EndBlock(Step);
    run.Figures().Report(state, "PhysicsStep/" + std::to_string(chain));
}
BENCHMARK(PhysicsStep)
    ->Arg(0)
    ->Arg(50)
    ->Arg(150)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
