// The runner's figure on a shipped level: its legs swing and its body bobs while it runs, it
// leans the way it is steered, and it hops and turns once it is no longer driven past the
// finish line; all the while the runner's own collider is the unit box it always was, and the
// figure carries nothing but meshes.
#include <algorithm>

#include "game/control/Movement.h"
#include "host/graphics/Mesh.h"
#include "host/physics/Collider.h"
#include "tests/game/stack/ShippedLevelFixture.h"

namespace {

/// How far forward (+z, in the runner's axes) a limb hanging from `joint` points: -1 to 1.
float Swing(const host::Node& joint) {
    return (joint.LocalRotation() * host::Vec3(0.0f, -1.0f, 0.0f)).z;
}

/// The figure's sideways tilt: how far its up axis leans towards +x.
float Lean(const host::Node& figure) {
    return (figure.LocalRotation() * host::Vec3(0.0f, 1.0f, 0.0f)).x;
}

}  // namespace

class RunnerLookTest : public ShippedLevelFixture {
protected:
    host::Node& Figure() { return *Runner().Find("Figure"); }
    host::Node& Part(const char* path) { return *Figure().Find(path); }
};

TEST_F(RunnerLookTest, TheFigureRunsLeansAndCelebratesWithoutTouchingTheRunnersBody) {
    Load(1);
    ASSERT_NE(Runner().Find("Figure"), nullptr);
    for (host::Behaviour* part : Figure().GetComponentsInChildren<host::Behaviour>(true))
        EXPECT_TRUE(dynamic_cast<host::MeshFilter*>(part) ||
                    dynamic_cast<host::MeshRenderer*>(part))
            << part->GetNode().name << " carries more than a mesh";
    auto* collider = Runner().GetComponent<host::BoxCollider>();
    ASSERT_NE(collider, nullptr);

    StartRun();
    float lowSwing = 1.0f, highSwing = -1.0f, lowBob = 1.0f, highBob = -1.0f;
    Run(2.0f, [&] {
        float swing = Swing(Part("Body/Left Leg"));
        float bob = Part("Body").LocalPosition().y;
        lowSwing = std::min(lowSwing, swing);
        highSwing = std::max(highSwing, swing);
        lowBob = std::min(lowBob, bob);
        highBob = std::max(highBob, bob);
    });
    EXPECT_GT(highSwing - lowSwing, 0.6f) << "the legs stride";
    EXPECT_GT(highBob - lowBob, 0.03f) << "the body bobs";
    EXPECT_EQ(collider->Size(), host::Vec3(1.0f));

    // Steered right for a while, then left: the figure leans into each.
    for (float direction : {1.0f, -1.0f}) {
        SCOPED_TRACE(direction);
        Run(0.3f, [&] {
            host::Vec3 at = Runner().Position();
            Runner().SetPosition({std::clamp(at.x + direction * 0.05f, -2.4f, 2.4f), at.y, at.z});
        });
        EXPECT_GT(Lean(Figure()) * direction, 0.1f);
    }

    // Past the finish line the drive stops: the figure hops and turns round.
    Runner().GetComponent<Movement>()->SetIsPlayerControll(false);
    float highest = -1.0f, turned = 0.0f;
    Run(0.8f, [&] {
        highest = std::max(highest, Figure().LocalPosition().y);
        host::Vec3 facing = Figure().LocalRotation() * host::Vec3(0.0f, 0.0f, 1.0f);
        turned = std::min(turned, facing.z);
    });
    EXPECT_GT(highest, -0.5f + 0.3f) << "a hop";
    EXPECT_LT(turned, -0.9f) << "a turn that faces back at some point";
    host::Vec3 arm = Part("Body/Left Arm").LocalRotation() * host::Vec3(0.0f, -1.0f, 0.0f);
    EXPECT_GT(arm.y, 0.5f) << "arms up";
    EXPECT_EQ(collider->Size(), host::Vec3(1.0f));
}
