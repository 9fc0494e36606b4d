// A body's spin turns it before every step exactly as the game turning it itself would, with
// MoveRotation(Rotation() * Math::Euler(degreesPerSecond * step)) in every physics step: the
// same pose, bit for bit, step after step, and no turn once the spin is cleared.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/physics/Collider.h"
#include "host/physics/RigidBody.h"
#include "host/scene/Time.h"
#include "host/scene/World.h"

using namespace host;

namespace {

const Vec3 kSpin{20.0f, 90.0f, -35.0f};  // degrees per second
constexpr int kFrames = 120;
constexpr int kStopFrame = 80;

/// Turns its body in every physics step: first as asked (a turn of the game's own), then by the
/// spin, done by hand.
class StepTurner : public Behaviour {
public:
    bool turnFirst = false;
    Vec3 spin{0.0f};
    void OnFixedUpdate() override {
        auto& body = *GetComponent<RigidBody>();
        if (turnFirst) body.MoveRotation(Math::Euler(0.0f, 0.0f, 5.0f) * body.Rotation());
        if (spin != Vec3(0.0f))
            body.MoveRotation(body.Rotation() * Math::Euler(spin * Time::FixedDeltaTime()));
    }
};

struct SpinCase {
    const char* name;
    bool kinematic;
    bool turnFirst;  // the game also turns the body in each step, before the spin
    bool parented;   // the body's node is the child of a turned node
};

struct SpinRun {
    std::vector<std::uint32_t> poseBits;  // position and rotation after every frame
    Quat atStop, atEnd;
};

/// A box falling onto a ground while it turns, its spin cleared after kStopFrame frames, in
/// 1/60 s frames: some frames run no physics step, some two.
SpinRun Turn(const SpinCase& c, bool bySpin) {
    World world;
    world.CreateScene("Spin");
    Node* ground = world.CreateNode("ground");
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
    Node* parent = nullptr;
    if (c.parented) {
        parent = world.CreateNode("parent");
        parent->SetPositionAndRotation({1, 0, 2}, Math::Euler(0, 40, 5));
    }
    Node* box = world.CreateNode("box", parent);
    box->SetPosition({0.2f, 1.5f, -0.3f});
    box->SetEulerAngles({10, 20, 30});
    box->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 1});
    auto* body = box->AddComponent<RigidBody>();
    body->SetKinematic(c.kinematic);
    auto* turner = box->AddComponent<StepTurner>();
    turner->turnFirst = c.turnFirst;
    if (bySpin)
        body->SetSpin(kSpin);
    else
        turner->spin = kSpin;

    SpinRun run;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame == kStopFrame) {
            body->SetSpin(Vec3(0.0f));
            turner->spin = Vec3(0.0f);
            run.atStop = box->Rotation();
        }
        world.RunFrame(1.0f / 60.0f);
        Vec3 p = box->Position();
        Quat q = box->Rotation();
        for (float value : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
            run.poseBits.push_back(std::bit_cast<std::uint32_t>(value));
    }
    run.atEnd = box->Rotation();
    return run;
}

}  // namespace

TEST(Spin, TurnsTheBodyAsTurningItByHandInEveryStepDoesAndStopsWhenCleared) {
    const SpinCase cases[] = {
        {"dynamic, landing on the ground", false, false, false},
        {"dynamic, also turned by the game in each step", false, true, false},
        {"dynamic, the child of a turned node", false, false, true},
        {"kinematic", true, false, false},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpinRun bySpin = Turn(c, true);
        SpinRun byHand = Turn(c, false);
        EXPECT_EQ(bySpin.poseBits, byHand.poseBits);
        // It turned while it spun: some 120 degrees by the stop.
        EXPECT_LT(std::abs(glm::dot(bySpin.atStop, Math::Euler(10, 20, 30))), 0.9f);
        if (c.kinematic && !c.turnFirst) {
            // Nothing else moves a kinematic body: cleared, it holds its rotation.
            EXPECT_EQ(bySpin.atEnd, bySpin.atStop);
        }
    }
}
