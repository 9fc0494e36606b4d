// One physics step of a level-sized scene (the runner, 300 loose bricks and a chain of
// jointed bricks behind the runner) through the host, beside a bare Bullet world holding the
// same bodies and constraints (two-way links there, as Bullet has no one-way joint).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "host/physics/Collider.h"
#include "host/physics/ConfigurableJoint.h"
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
            joint->xDrive.positionSpring = i == 0 ? 20000.0f : 2000.0f;
            joint->xDrive.positionDamper = i == 0 ? 200.0f : 30.0f;
            joint->connectedMassScale = 0.0f;
            joint->yMotion = joint->zMotion = JointMotion::Locked;
            joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
                JointMotion::Locked;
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

struct BareScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(4, 0.5f, 250)};
    btBoxShape runnerShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape brickShape{btVector3(0.5f, 0.25f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    btRigidBody* runner = nullptr;

    explicit BareScene(int chain) {
        world.setGravity(btVector3(0, -9.81f, 0));
        Add(0, &groundShape, {0, -0.5f, 200}, 0);
        runner = Add(1, &runnerShape, {0, 0.5f, 0}, 0);
        runner->setAngularFactor(0);
        for (int i = 0; i < LooseBricks; ++i) Brick(LoosePosition(i));
        btRigidBody* front = runner;
        for (int i = 0; i < chain; ++i) {
            btRigidBody* brick = Brick(ChainPosition(i));
            btTransform inBrick = btTransform::getIdentity();
            btTransform inFront(btQuaternion::getIdentity(), btVector3(0, 0, -Spacing));
            auto joint =
                std::make_unique<btGeneric6DofSpring2Constraint>(*brick, *front, inBrick, inFront);
            joint->setLinearLowerLimit(btVector3(1, 0, 0));
            joint->setLinearUpperLimit(btVector3(-1, 0, 0));
            joint->setAngularLowerLimit(btVector3(0, 0, 0));
            joint->setAngularUpperLimit(btVector3(0, 0, 0));
            joint->enableSpring(0, true);
            joint->setStiffness(0, i == 0 ? 20000.0f : 2000.0f, false);
            joint->setDamping(0, i == 0 ? 200.0f : 30.0f, false);
            world.addConstraint(joint.get(), true);
            constraints.push_back(std::move(joint));
            front = brick;
        }
    }

    ~BareScene() {
        for (auto& c : constraints) world.removeConstraint(c.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    btRigidBody* Add(float mass, btCollisionShape* shape, const Vec3& p, int flags) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    btRigidBody* Brick(const Vec3& p) {
        btRigidBody* brick = Add(1, &brickShape, p, btCollisionObject::CF_NO_CONTACT_RESPONSE);
        brick->setGravity(btVector3(0, 0, 0));
        return brick;
    }

    void StepOnce() {
        runner->setLinearVelocity(btVector3(0, runner->getLinearVelocity().y(), 10));
        world.stepSimulation(Step, 1, Step);
    }
};

double SecondsPerStep(const std::function<void()>& step, int steps) {
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / steps;
}

}  // namespace

/// One frame with one physics step through the host; the counters give the same step in the
/// bare Bullet world and the ratio host / bare.
static void PhysicsStep(benchmark::State& state) {
    int chain = static_cast<int>(state.range(0));
    BareScene bare(chain);
    double bareSeconds = SecondsPerStep([&] { bare.StepOnce(); }, 300);
    HostScene scene(chain);
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) scene.world.RunFrame(Step);
    double hostSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
        static_cast<double>(state.iterations());
    state.counters["bare_bullet_us"] = bareSeconds * 1e6;
    state.counters["host_over_bare"] = hostSeconds / bareSeconds;
}
BENCHMARK(PhysicsStep)->Arg(0)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);
