// A joint changed after the physics built it: the change takes effect at the next step, and
// setting what a joint already has changes nothing.  Each case runs two identical worlds, one
// of which is changed after a few steps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/physics/BulletWorldDescription.h"
#include "host/physics/Collider.h"
#include "host/physics/ConfigurableJoint.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/scene/World.h"

using namespace host;

namespace {

constexpr float Step = 0.02f;
constexpr float Gap = 1.1f;

/// A brick held one-way behind a kinematic anchor, released 0.3 m sideways of its rest: free
/// along world x on a soft drive, every other axis locked.  A second kinematic body, which
/// stands by above, comes in after the first step: rebuilding the joint, which puts the brick's
/// object last in Bullet's world again, would then change the world Bullet is handed.
struct JointScene {
    World world;
    RigidBody* brick = nullptr;
    RigidBody* anchor = nullptr;
    RigidBody* other = nullptr;
    ConfigurableJoint* joint = nullptr;
    std::vector<BulletStepInput> recorded;

    JointScene() {
        world.CreateScene("Joint");
        brick = Body("brick", {0.3f, 0, -Gap}, false);
        anchor = Body("anchor", {0, 0, 0}, true);
        joint = brick->GetNode().AddComponent<ConfigurableJoint>();
        joint->SetXDrive({20.0f, 4.0f});
        joint->SetConnectedMassScale(0.0f);
        joint->SetYMotion(JointMotion::Locked);
        joint->SetZMotion(JointMotion::Locked);
        joint->SetAngularXMotion(JointMotion::Locked);
        joint->SetAngularYMotion(JointMotion::Locked);
        joint->SetAngularZMotion(JointMotion::Locked);
        joint->SetConnectedBody(anchor);
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetConnectedAnchor({0, 0, -Gap});
        PhysicsWorld& physics = world.System<PhysicsWorld>();
        physics.SetBulletStepHook([this, &physics](bool after) {
            if (!after) physics.RecordBulletInput(recorded);
        });
        Steps(1);
        other = Body("other", {0, 2, 0}, true);
    }

    RigidBody* Body(const std::string& name, const Vec3& position, bool kinematic) {
        Node* node = world.CreateNode(name);
        node->SetPosition(position);
        auto* box = node->AddComponent<BoxCollider>();
        box->SetTrigger(true);
        auto* body = node->AddComponent<RigidBody>();
        body->SetUseGravity(false);
        body->SetKinematic(kinematic);
        return body;
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.RunFrame(Step);
    }
    Vec3 Position() const { return brick->GetNode().Position(); }
    /// The brick's position and velocity, to compare two worlds bit for bit.
    std::vector<float> State() const {
        Vec3 p = Position(), v = brick->Velocity();
        return {p.x, p.y, p.z, v.x, v.y, v.z};
    }
};

}  // namespace

TEST(JointChangeTest, AChangeToABuiltJointTakesEffectAtTheNextStep) {
    struct Case {
        std::string name;
        std::function<void(JointScene&)> change;  // made to one of the twins after five steps
        // What the changed brick shows after one step (`same` is the unchanged twin); none
        // for changes whose effect has no simple figure.
        std::function<void(const JointScene& changed, const JointScene& same)> expect;
        bool wholeMassDriven = false;  // both twins
    };
    auto near = [](float expected) {
        return [expected](const JointScene& changed, const JointScene&) {
            EXPECT_NEAR(changed.Position().y, expected, 1e-4f);
        };
    };
    auto held = [](const JointScene& changed, const JointScene&) {
        EXPECT_NEAR(changed.Position().x, 0.0f, 1e-4f);
    };
    const Case cases[] = {
        {"a locked axis", [](JointScene& s) { s.joint->SetXMotion(JointMotion::Locked); }, held},
        {"a limit",
         [](JointScene& s) {
             s.joint->SetXMotion(JointMotion::Limited);
             s.joint->SetLinearLimit(0.05f);
         },
         [](const JointScene& changed, const JointScene& same) {
             EXPECT_LE(std::abs(changed.Position().x), 0.05f + 1e-4f);
             EXPECT_GT(same.Position().x, 0.1f);
         }},
        {"a stiffer drive",
         [](JointScene& s) {
             s.joint->SetXDrive({20000.0f, 200.0f});
         },
         [](const JointScene& changed, const JointScene& same) {
             EXPECT_LT(changed.Position().x, same.Position().x);
         }},
        {"a drive target at the brick",
         [](JointScene& s) {
             s.joint->SetTargetPosition({s.Position().x, 0, 0});
         },
         [](const JointScene& changed, const JointScene& same) {
             EXPECT_GT(changed.Position().x, same.Position().x);
         }},
        {"an anchor",
         [](JointScene& s) {
             s.joint->SetAnchor({0, 0.2f, 0});
         },
         near(-0.2f)},
        {"a connected anchor",
         [](JointScene& s) {
             s.joint->SetConnectedAnchor({0, 0.2f, -Gap});
         },
         near(0.2f)},
        {"a connected body", [](JointScene& s) { s.joint->SetConnectedBody(s.other); }, near(2.0f)},
        // The rest moves to where the brick is: it is no longer pulled back.
        {"an automatic connected anchor",
         [](JointScene& s) { s.joint->SetAutoConfigureConnectedAnchor(true); },
         [](const JointScene& changed, const JointScene& same) {
             EXPECT_GT(changed.Position().x, same.Position().x);
         }},
        // The joint's x along world z: world x, now the frame's z, is locked.
        {"an axis",
         [](JointScene& s) {
             s.joint->SetAxis({0, 0, 1});
         },
         held},
        {"two-way", [](JointScene& s) { s.joint->SetConnectedMassScale(1.0f); }, nullptr},
        {"the whole mass driven", [](JointScene& s) { s.joint->SetLimitDrivenMass(false); },
         nullptr},
        // The drive of the whole mass: the body's setter tells its joint.
        {"the brick's mass", [](JointScene& s) { s.brick->SetMass(3.0f); }, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JointScene changed, same;
        for (JointScene* scene : {&changed, &same}) {
            scene->joint->SetLimitDrivenMass(!c.wholeMassDriven);
            scene->Steps(5);
        }
        ASSERT_EQ(changed.State(), same.State());
        c.change(changed);
        changed.Steps(1);
        same.Steps(1);
        EXPECT_NE(changed.State(), same.State());
        if (c.expect) c.expect(changed, same);
    }
}

TEST(JointChangeTest, SettingWhatAJointHasChangesNothing) {
    JointScene changed, same;
    changed.Steps(5);
    same.Steps(5);
    ConfigurableJoint& joint = *changed.joint;
    joint.SetAnchor(joint.anchor);
    joint.SetAxis(joint.axis);
    joint.SetSecondaryAxis(joint.secondaryAxis);
    joint.SetXMotion(joint.xMotion);
    joint.SetYMotion(joint.yMotion);
    joint.SetZMotion(joint.zMotion);
    joint.SetAngularXMotion(joint.angularXMotion);
    joint.SetAngularYMotion(joint.angularYMotion);
    joint.SetAngularZMotion(joint.angularZMotion);
    joint.SetLinearLimit(joint.linearLimit);
    joint.SetAngularLimit(joint.angularLimit);
    joint.SetXDrive(joint.xDrive);
    joint.SetYDrive(joint.yDrive);
    joint.SetZDrive(joint.zDrive);
    joint.SetTargetPosition(joint.targetPosition);
    joint.SetConnectedMassScale(joint.connectedMassScale);
    joint.SetLimitDrivenMass(joint.limitDrivenMass);
    joint.SetConnectedAnchor(joint.ConnectedAnchor());
    for (int i = 0; i < 20; ++i) {
        changed.Steps(1);
        same.Steps(1);
        ASSERT_EQ(changed.State(), same.State()) << "step " << i;
        // Rebuilding the joint would hand Bullet a new world.
        EXPECT_FALSE(changed.recorded.back().whole) << "step " << i;
    }
}
