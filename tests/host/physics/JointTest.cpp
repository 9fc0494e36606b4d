/*
 * Checks joints that hold one body to another, stepping a headless world 0.02 s at a time and
 * comparing poses and velocities with worked-out values. Several tests build on Carry, which links
 * a follower behind a front body so that it can swing only along x; MakeChain repeats that link
 * from a leader backwards, and Measure reduces the chain to its worst errors. Tests that loop over
 * cases destroy their bodies at the end of each pass, so that the next pass can use the same
 * places.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/physics/ConfigurableJoint.h"
#include "tests/host/physics/PhysicsFixture.h"

using namespace host;

namespace {

// Distance between the centres of neighbours along z. The boxes are 1 deep, so a gap of 0.1 is
// left between them.
constexpr float Spacing = 1.1f;

}  // namespace

class JointTest : public PhysicsFixture {
protected:
    /// A carried brick: a body with a trigger box, held one-way to the body in front with the
    /// sideways axis (world x) free on a spring and every other axis locked.
    ConfigurableJoint* Carry(RigidBody& brick, RigidBody& front, bool first) {
        auto* joint = brick.GetNode().AddComponent<ConfigurableJoint>();
        // Starts from the joint's current drive, so that whatever else it holds besides spring and
        // damper stays as it was.
        JointDrive drive = joint->xDrive;
        drive.positionSpring = first ? 20000.0f : 2000.0f;
        drive.positionDamper = first ? 200.0f : 30.0f;
        joint->SetXDrive(drive);
        joint->SetZDrive(drive);
        // Scale 0 keeps the follower's pull from acting on the body in front. At scale 1 each
        // brick of a chain would load the ones ahead of it.
        joint->SetConnectedMassScale(0.0f);
        joint->SetXMotion(JointMotion::Free);
        joint->SetYMotion(JointMotion::Locked);
        joint->SetZMotion(JointMotion::Locked);
        joint->SetAngularXMotion(JointMotion::Locked);
        joint->SetAngularYMotion(JointMotion::Locked);
        joint->SetAngularZMotion(JointMotion::Locked);
        // Connecting captures the anchor from the poses of this moment, so the brick must already
        // stand where it is to be held.
        joint->SetConnectedBody(&front);
        // Later bricks keep the captured y and z but rest at x = 0 of the body in front, whatever
        // sideways offset they had when connected. Turning automatic configuration off keeps the
        // captured value, so only x has to be rewritten.
        if (!first) {
            joint->SetAutoConfigureConnectedAnchor(false);
            Vec3 anchor = joint->ConnectedAnchor();
            anchor.x = 0.0f;
            joint->SetConnectedAnchor(anchor);
        }
        return joint;
    }

    // The keeper rewrites the whole velocity in every physics step, so the leader holds its speed
    // whatever pulls on it. Its keepVertical stays false, which resets the vertical part to zero
    // as well.
    RigidBody* MakeLeader(float speed) {
        RigidBody* leader = MakeBody("leader", {0, 1, 0}, {1, 1, 1});
        leader->SetUseGravity(false);
        leader->GetNode().AddComponent<VelocityKeeper>()->velocity = {0, 0, speed};
        return leader;
    }

    // Builds from the leader backwards, linking each brick to the one made just before it: brick 0
    // stands 1.1 behind the leader, brick 1 stands 2.2 behind. Gravity stays on for the bricks, so
    // the locked y axis has to carry them. The result is ordered front to back, as Measure needs
    // it.
    std::vector<RigidBody*> MakeChain(RigidBody& leader, int count) {
        std::vector<RigidBody*> bricks;
        RigidBody* front = &leader;
        for (int i = 0; i < count; ++i) {
            Vec3 position =
                leader.GetNode().Position() - Vec3(0, 0, Spacing * static_cast<float>(i + 1));
            RigidBody* brick =
                MakeBody("brick" + std::to_string(i), position, {1, 0.5f, 1}, 1.0f, true);
            Carry(*brick, *front, i == 0);
            bricks.push_back(brick);
            front = brick;
        }
        return bricks;
    }

    /// Largest error on the locked axes (metres, radians) and largest sideways offset.
    struct ChainErrors {
        float linear = 0, angular = 0, sideways = 0;
    };
    // Compares each brick with its direct neighbour in front, so errors do not add up along the
    // chain. Offsets are taken along the world axes, which match the joint axes only while the
    // bodies stay unturned.
    static ChainErrors Measure(const RigidBody& leader, const std::vector<RigidBody*>& bricks) {
        ChainErrors errors;
        const Node* front = &leader.GetNode();
        for (const RigidBody* brick : bricks) {
            Vec3 offset = brick->GetNode().Position() - front->Position();
            // The locked offset is y = 0 and z = -Spacing: a brick 1.12 behind its neighbour
            // counts as 0.02 off.
            errors.linear =
                std::max({errors.linear, std::abs(offset.y), std::abs(offset.z + Spacing)});
            errors.sideways = std::max(errors.sideways, std::abs(offset.x));
            float angle = glm::angle(glm::inverse(front->Rotation()) * brick->GetNode().Rotation());
            // A quaternion and its negation are the same rotation but give the angles a and 2 pi -
            // a. Taking the smaller keeps a tiny turn from reading as almost 6.28.
            errors.angular = std::max(errors.angular, std::min(angle, 2.0f * Math::Pi - angle));
            front = &brick->GetNode();
        }
        return errors;
    }
};

TEST_F(JointTest, LongChainAtCruisingSpeedHoldsItsLockedAxesAndSwingsBack) {
    RigidBody* leader = MakeLeader(10.0f);
    std::vector<RigidBody*> bricks = MakeChain(*leader, 150);
    // 3 s of travel, 30 units for the leader. The bricks start at rest, so the locked z axes must
    // bring all 150 up to speed without stretching.
    Steps(150);
    ChainErrors cruising = Measure(*leader, bricks);
    EXPECT_LT(cruising.linear, 0.01f);
    EXPECT_LT(cruising.angular, 0.01f);
    EXPECT_LT(cruising.sideways, 0.01f);
    EXPECT_NEAR(bricks.back()->Velocity().z, 10.0f, 0.01f);

    // A sideways jump of the leader: the chain swings out on its free axis ...
    Vec3 p = leader->GetNode().Position();
    // Writing the node teleports the body, and the keeper gives it no sideways velocity, so the
    // leader drives straight on at its new x.
    leader->GetNode().SetPosition(p + Vec3(0.5f, 0, 0));
    Steps(5);
    ChainErrors swinging = Measure(*leader, bricks);
    EXPECT_GT(swinging.sideways, 0.02f);
    EXPECT_LT(swinging.linear, 0.01f);
    EXPECT_LT(swinging.angular, 0.01f);

    // ... and the drives pull every brick back behind the one in front.
    Steps(500);
    ChainErrors settled = Measure(*leader, bricks);
    EXPECT_LT(settled.sideways, 0.01f);
    EXPECT_LT(settled.linear, 0.01f);
    // Measure sees only neighbour offsets, and 150 of them just under 0.01 could add up to 1.5.
    // The last brick is therefore also checked in world x against the jump of 0.5.
    EXPECT_NEAR(bricks.back()->GetNode().Position().x, 0.5f, 0.01f);
}

TEST_F(JointTest, OneWayJointNeverSlowsTheBodyInFront) {
    struct Case {
        float connectedMassScale;
        bool frontKeepsSpeed;
    };
    for (Case c : {Case{0.0f, true}, Case{1.0f, false}}) {
        RigidBody* front = MakeBody("front", {0, 1, 0}, {1, 1, 1}, 1.0f);
        front->SetUseGravity(false);
        front->SetVelocity({0, 0, 10});
        RigidBody* heavy = MakeBody("heavy", {0, 1, -Spacing}, {1, 1, 1}, 50.0f, true);
        heavy->SetUseGravity(false);
        ConfigurableJoint* joint = Carry(*heavy, *front, true);
        joint->SetConnectedMassScale(c.connectedMassScale);
        Steps(50);
        if (c.frontKeepsSpeed) {
            EXPECT_NEAR(front->Velocity().z, 10.0f, 1e-3f);
            EXPECT_NEAR(heavy->Velocity().z, 10.0f, 0.01f);
        } else {
            // Held together with both masses counting, the momentum 1 * 10 is shared by a mass of
            // 51, which leaves a speed of about 0.2.
            EXPECT_LT(front->Velocity().z, 5.0f);
        }
        // Both go at once, not at the end of a frame, because the next case places its bodies on
        // the same spot.
        world.DestroyImmediate(&heavy->GetNode());
        world.DestroyImmediate(&front->GetNode());
    }
}

// A one-way joint puts its follower back on its locked axes after the step, after the follower
// was turned to its target: a follower turned by MoveRotation ends up held to the body in front.
TEST_F(JointTest, AOneWayJointHoldsAFollowerTurnedAway) {
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        RigidBody* front = MakeBody("front", {0, 1, 0}, {1, 1, 1});
        front->SetUseGravity(false);
        RigidBody* follower = MakeBody("follower", {0, 1, -Spacing}, {1, 0.5f, 1}, 1.0f, true);
        follower->SetUseGravity(false);
        follower->SetKinematic(kinematic);
        Carry(*follower, *front, true);
        Steps(1);
        for (int step = 0; step < 5; ++step) {
            // Each turn adds 30 degrees, about 0.52 rad, to the rotation the last step left, so
            // even one turn left standing would break the bound of 0.001.
            follower->MoveRotation(follower->Rotation() * Math::Euler(0, 30, 0));
            Steps(1);
            float angle = glm::angle(glm::inverse(front->GetNode().Rotation()) *
                                     follower->GetNode().Rotation());
            EXPECT_LT(std::min(angle, 2.0f * Math::Pi - angle), 1e-3f) << "step " << step;
        }
        world.DestroyImmediate(&follower->GetNode());
        world.DestroyImmediate(&front->GetNode());
    }
}

TEST_F(JointTest, DestroyedJointLetsGoAtTheEndOfTheFrame) {
    RigidBody* leader = MakeLeader(5.0f);
    std::vector<RigidBody*> bricks = MakeChain(*leader, 2);
    Steps(20);
    ASSERT_EQ(Physics().JointCount(), 2);
    // Only the component is destroyed and its brick lives on. Removal waits for the end of the
    // frame, so the count stays at 2 until a step has run.
    world.Destroy(bricks[0]->GetNode().GetComponent<ConfigurableJoint>());
    EXPECT_EQ(Physics().JointCount(), 2);
    Steps(1);
    EXPECT_EQ(Physics().JointCount(), 1);
    float gap = leader->GetNode().Position().z - bricks[0]->GetNode().Position().z;
    // Released, the brick would coast along near the leader's speed and the gap would hardly
    // change. Stopped, it falls back about 5 units in 50 steps (1 s), hence the margin of 4.
    bricks[0]->SetVelocity(Vec3(0.0f));
    Steps(50);
    EXPECT_GT(leader->GetNode().Position().z - bricks[0]->GetNode().Position().z, gap + 4.0f);
    // The brick behind still hangs on the released one.
    EXPECT_NEAR(bricks[0]->GetNode().Position().z - bricks[1]->GetNode().Position().z, Spacing,
                0.01f);
}

TEST_F(JointTest, AutomaticConnectedAnchorComesFromThePoseAtConnection) {
    RigidBody* front = MakeBody("front", {2, 1, 0}, {1, 1, 1});
    RigidBody* back = MakeBody("back", {2, 1.5f, -3}, {1, 1, 1});
    auto* joint = back->GetNode().AddComponent<ConfigurableJoint>();
    joint->SetAnchor({0, 0, 0.5f});
    joint->SetConnectedBody(front);
    // The joint's anchor in the world is (2, 1.5, -3) + (0, 0, 0.5) = (2, 1.5, -2.5); seen from
    // the front body at (2, 1, 0) that is (0, 0.5, -2.5).
    EXPECT_NEAR(glm::distance(joint->ConnectedAnchor(), Vec3(0, 0.5f, -2.5f)), 0.0f, 1e-5f);
    // Moving the front body afterwards must not capture the anchor again, nor may switching
    // automatic configuration off reset it. Carry relies on the latter.
    front->GetNode().SetPosition({9, 9, 9});
    EXPECT_NEAR(glm::distance(joint->ConnectedAnchor(), Vec3(0, 0.5f, -2.5f)), 0.0f, 1e-5f);
    joint->SetAutoConfigureConnectedAnchor(false);
    EXPECT_NEAR(glm::distance(joint->ConnectedAnchor(), Vec3(0, 0.5f, -2.5f)), 0.0f, 1e-5f);
}

TEST_F(JointTest, StiffDrivesSettleOnLightBodies) {
    struct Case {
        float spring, damper, mass, connectedMassScale;
    };
    // The first case is the harshest: 20000 * 0.3 / 0.1 is an acceleration of 60000, which applied
    // plainly over one 0.02 s step would throw the body 24 units. The drive has to settle in spite
    // of such ratios, with the connected mass counted or not.
    for (Case c : {Case{20000, 200, 0.1f, 1}, Case{2000, 30, 0.1f, 1}, Case{20000, 200, 0.1f, 0},
                   Case{2000, 30, 5.0f, 0}}) {
        RigidBody* anchor = MakeBody("anchor", {0, 0, 0}, {1, 1, 1});
        anchor->SetKinematic(true);
        RigidBody* light = MakeBody("light", {0.3f, 0, -Spacing}, {1, 1, 1}, c.mass, true);
        light->SetUseGravity(false);
        auto* joint = light->GetNode().AddComponent<ConfigurableJoint>();
        joint->SetXDrive({c.spring, c.damper});
        joint->SetConnectedMassScale(c.connectedMassScale);
        joint->SetConnectedBody(anchor);
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetConnectedAnchor({0, 0, -Spacing});  // rest 0.3 to the left of where it starts
        Steps(100);
        EXPECT_NEAR(light->GetNode().Position().x, 0.0f, 1e-3f) << c.spring << " " << c.mass;
        EXPECT_NEAR(light->Velocity().x, 0.0f, 1e-3f) << c.spring << " " << c.mass;
        world.DestroyImmediate(&light->GetNode());
        world.DestroyImmediate(&anchor->GetNode());
    }
}

TEST_F(JointTest, ASoftOneWayDriveOnTheWholeMassSwingsPastItsRestAndSettles) {
    // A one-way link released 0.3 from its rest: with the driven mass capped it creeps back
    // without passing the rest; on the whole mass it swings past and still settles.
    for (bool limit : {true, false}) {
        SCOPED_TRACE(limit ? "capped" : "whole mass");
        RigidBody* anchor = MakeBody("anchor", {0, 0, 0}, {1, 1, 1});
        anchor->SetKinematic(true);
        RigidBody* brick = MakeBody("brick", {0.3f, 0, -Spacing}, {1, 1, 1}, 1.0f, true);
        brick->SetUseGravity(false);
        auto* joint = brick->GetNode().AddComponent<ConfigurableJoint>();
        // Critical damping of mass 1 on this spring would take 2 * sqrt(1500), about 77. With 30
        // the link overshoots when it drives the whole mass.
        joint->SetXDrive({1500.0f, 30.0f});
        joint->SetConnectedMassScale(0.0f);
        joint->SetLimitDrivenMass(limit);
        joint->SetConnectedBody(anchor);
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetConnectedAnchor({0, 0, -Spacing});
        // Starts above the release point of 0.3, so the first step replaces it. The minimum is
        // sampled after every step because the overshoot is gone once the brick has settled.
        float lowest = 1.0f;
        for (int i = 0; i < 100; ++i) {
            Steps(1);
            lowest = std::min(lowest, brick->GetNode().Position().x);
        }
        if (limit)
            EXPECT_GT(lowest, -0.003f);
        else
            EXPECT_LT(lowest, -0.015f) << "a twentieth of the release past the rest";
        EXPECT_NEAR(brick->GetNode().Position().x, 0.0f, 1e-3f);
        world.DestroyImmediate(&brick->GetNode());
        world.DestroyImmediate(&anchor->GetNode());
    }
}
