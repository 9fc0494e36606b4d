#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "tests/host/physics/PhysicsFixture.h"

using namespace host;

using RigidBodyTest = PhysicsFixture;

TEST_F(RigidBodyTest, FallsOntoTheGroundAndWritesItsNode) {
    MakeBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    RigidBody* body = MakeBody("box", {0, 3, 0}, {1, 1, 1});
    Steps(150);
    // The ground's top is at y = 0, since its centre is at -0.5 and its height is 1, so a unit box
    // rests with its centre at 0.5.
    EXPECT_NEAR(body->GetNode().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 0.05f);
}

// A body's lone collider is its shape in the simulation: resizing or moving it off centre
// must reach the body (and the body must not keep the shape that was replaced).
TEST_F(RigidBodyTest, ItsLoneColliderRestsOnTheGroundAsResizedAndRecentred) {
    MakeBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    RigidBody* body = MakeBody("box", {0, 3, 0}, {1, 1, 1});
    auto* box = body->GetNode().GetComponent<BoxCollider>();
    Steps(150);
    // Growing in place puts the bottom at 0.5 - 1.5 = -1, inside the ground, so the contact has to
    // push the box up to 1.5.
    box->SetSize({3, 3, 3});
    Steps(150);
    EXPECT_NEAR(body->GetNode().Position().y, 1.5f, 0.02f);
    // The bottom is now at node y + 1 - 1.5, so the node itself comes to rest at 0.5.
    box->SetCenter({0, 1, 0});
    Steps(150);
    EXPECT_NEAR(body->GetNode().Position().y, 0.5f, 0.02f);
}

TEST_F(RigidBodyTest, AStaticColliderBelowANewBodyFallsWithIt) {
    MakeBox("ground", {0, -0.5f, 0}, {20, 1, 20});
    Node* crate = MakeNode("crate");
    crate->SetPosition({0, 3, 0});
    MakeNode("part", crate)->AddComponent<BoxCollider>();
    Steps(10);  // placed as a static collider: it stays where it is
    EXPECT_FLOAT_EQ(crate->Position().y, 3.0f);
    // The collider is already in the world as a static one, on a child node; adding the body above
    // it must take it over, or the crate would have no shape to land on.
    crate->AddComponent<RigidBody>();
    Steps(150);
    EXPECT_NEAR(crate->Position().y, 0.5f, 0.02f);
}

TEST_F(RigidBodyTest, ForceModesChangeTheVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float afterCall;  // velocity before the step
        float afterStep;
    };
    // Mass 2, a push of 10 along x, one step of 0.02 s.
    const Case cases[] = {
        {ForceMode::Force, 0.0f, 10.0f / 2.0f * Step},
        {ForceMode::Acceleration, 0.0f, 10.0f * Step},
        {ForceMode::Impulse, 5.0f, 5.0f},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        RigidBody* body = MakeBody("body", {0, 10, 0}, {1, 1, 1}, 2.0f);
        body->SetUseGravity(false);
        body->SetLinearDamping(0.0f);
        Steps(1);
        body->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(body->Velocity().x, c.afterCall, 1e-5f) << static_cast<int>(c.mode);
        Steps(1);
        EXPECT_NEAR(body->Velocity().x, c.afterStep, 1e-4f) << static_cast<int>(c.mode);
        Steps(1);  // the push acted in one step only
        EXPECT_NEAR(body->Velocity().x, c.afterStep, 1e-4f) << static_cast<int>(c.mode);
        world.DestroyImmediate(&body->GetNode());
    }
}

TEST_F(RigidBodyTest, TorquesTurnTheBodyInTheNextStepOnly) {
    for (ForceMode mode : {ForceMode::Force, ForceMode::Impulse}) {
        RigidBody* body = MakeBody("body", {0, 10, 0}, {1, 1, 1}, 2.0f);
        body->SetUseGravity(false);
        body->SetAngularDamping(0.0f);
        Steps(1);
        body->AddTorque({0, 10, 0}, mode);
        Steps(1);
        float turning = body->AngularVelocity().y;
        EXPECT_GT(turning, 0.0f) << static_cast<int>(mode);
        Steps(1);
        EXPECT_FLOAT_EQ(body->AngularVelocity().y, turning) << static_cast<int>(mode);
        world.DestroyImmediate(&body->GetNode());
    }
}

TEST_F(RigidBodyTest, FrozenAxesAndGravityOffHoldTheBody) {
    RigidBody* frozen = MakeBody("frozen", {0, 5, 0}, {1, 1, 1});
    frozen->SetConstraints(FreezePositionY | FreezeRotation);
    RigidBody* floating = MakeBody("floating", {5, 5, 0}, {1, 1, 1});
    floating->SetUseGravity(false);
    // Only y and the rotations are frozen, so 3 m/s over 50 steps, 1 s, still carries the body 3 m
    // along x.
    frozen->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    Steps(50);
    EXPECT_FLOAT_EQ(frozen->GetNode().Position().y, 5.0f);
    EXPECT_NEAR(frozen->GetNode().Position().x, 3.0f, 0.01f);
    EXPECT_FLOAT_EQ(floating->GetNode().Position().y, 5.0f);
}

TEST_F(RigidBodyTest, NodeWritesTeleportAndKeepTheVelocity) {
    RigidBody* body = MakeBody("body", {0, 0, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 2});
    Steps(10);
    // Reading the position first keeps the z reached so far, 0.4; ten more steps at 2 m/s bring it
    // to 0.8.
    Vec3 moved = body->GetNode().Position();
    moved.x = 5.0f;
    body->GetNode().SetPosition(moved);
    Steps(10);
    EXPECT_NEAR(body->GetNode().Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(body->GetNode().Position().z, 0.8f, 1e-3f);
    EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-4f);
}

// A body Bullet leaves where it is does not have its node written again; a move of the node
// or of its parent while it rests must still reach the body.
TEST_F(RigidBodyTest, ABodyAtRestFollowsMovesOfItsNodeAndOfItsParent) {
    for (bool moveParent : {false, true}) {
        SCOPED_TRACE(moveParent ? "parent moved" : "node moved");
        Node* parent = MakeNode(moveParent ? "parent" : "other parent");
        RigidBody* body = MakeBody("resting", {0, 2, 0}, {1, 1, 1});
        body->SetUseGravity(false);
        body->GetNode().SetParent(parent, true);
        Steps(5);
        Node& moved = moveParent ? *parent : body->GetNode();
        moved.SetPosition(moved.Position() + Vec3(3, 0, 0));
        Steps(5);
        EXPECT_NEAR(body->GetNode().Position().x, 3.0f, 1e-5f);
        EXPECT_NEAR(body->GetNode().Position().y, 2.0f, 1e-5f);
        world.Destroy(parent);
        Steps(1);
    }
}

// A moving body below a chain of nodes is read and written through what each node keeps of its
// world pose; every change up the chain must show in the next step.  The world pose is worked
// out here from the local poses alone.
TEST_F(RigidBodyTest, AMovingChildBodyFollowsEveryChangeOfTheNodesAboveIt) {
    Node* top = MakeNode("top");
    Node* middle = MakeNode("middle", top);
    Node* other = MakeNode("other");
    RigidBody* body = MakeBody("body", {0, 2, 0}, {1, 1, 1}, 1.0f, true);
    body->SetUseGravity(false);
    body->SetSpin({0, 90, 0});
    Node& node = body->GetNode();
    node.SetParent(middle, true);
    node.SetRotation(Math::Euler({0, 20, 0}));
    const Vec3 velocity(1, 0, 2);
    node.AddComponent<VelocityKeeper>()->velocity = velocity;
    auto worldPosition = [&] {
        Vec4 p(node.LocalPosition(), 1.0f);
        for (const Node* n = node.Parent(); n; n = n->Parent()) {
            Mat4 m =
                glm::translate(Mat4(1.0f), n->LocalPosition()) * glm::mat4_cast(n->LocalRotation());
            p = glm::scale(m, n->LocalScale()) * p;
        }
        return Vec3(p);
    };
    auto worldRotation = [&] {
        Quat q = node.LocalRotation();
        for (const Node* n = node.Parent(); n; n = n->Parent()) q = n->LocalRotation() * q;
        return q;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"the parent moves",
         [&] {
             middle->SetLocalPosition({0, 1, -3});
         }},
        {"the parent turns",
         [&] {
             middle->SetLocalRotation(Math::Euler({10, 45, 0}));
         }},
        {"the parent scales",
         [&] {
             middle->SetLocalScale({2, 1, 0.5f});
         }},
        {"the grandparent moves",
         [&] {
             top->SetPosition({4, 0, 1});
         }},
        {"the grandparent turns",
         [&] {
             top->SetLocalRotation(Math::Euler({0, -60, 5}));
         }},
        {"the body changes parent", [&] { node.SetParent(other, true); }},
        {"the new parent moves",
         [&] {
             other->SetPosition({0, 7, 0});
         }},
    };
    for (const Change& change : changes) {
        // Steps first, so that what they left kept could be used after the change.
        Steps(2);
        change.apply();
        // Placed at a world pose before anything reads one (as a game behaviour may), then moved
        // and turned by the step.
        Vec3 position = worldPosition() + Vec3(0.5f, 0, 0);
        Quat rotation = worldRotation() * Math::Euler({0, 15, 0});
        node.SetPositionAndRotation(position, rotation);
        EXPECT_NEAR(glm::distance(worldPosition(), position), 0.0f, 1e-4f) << change.what;
        EXPECT_NEAR(std::abs(glm::dot(worldRotation(), rotation)), 1.0f, 1e-5f) << change.what;
        Steps(1);
        EXPECT_NEAR(glm::distance(worldPosition(), position + velocity * Step), 0.0f, 1e-4f)
            << change.what;
        Quat turned = rotation * Math::Euler({0, 90 * Step, 0});
        EXPECT_NEAR(std::abs(glm::dot(worldRotation(), turned)), 1.0f, 1e-5f) << change.what;
        EXPECT_NEAR(glm::distance(node.Position(), worldPosition()), 0.0f, 1e-4f) << change.what;
    }
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsNodeAndPushesDynamicOnes) {
    MakeBox("ground", {0, -0.5f, 0}, {40, 1, 40});
    RigidBody* pusher = MakeBody("pusher", {0, 0.5f, 0}, {1, 1, 1});
    pusher->SetKinematic(true);
    RigidBody* box = MakeBody("box", {0, 0.5f, 1.5f}, {1, 1, 1});
    for (int i = 1; i <= 50; ++i) {
        // Each target lies 0.04 further, a speed of 2 m/s. The faces start 0.5 apart, so the
        // pusher meets the box about a quarter of the way and shoves it from then on.
        pusher->MovePosition({0, 0.5f, 0.04f * static_cast<float>(i)});
        Steps(1);
    }
    EXPECT_NEAR(pusher->GetNode().Position().z, 2.0f, 1e-4f);
    EXPECT_NEAR(pusher->GetNode().Position().y, 0.5f, 1e-4f);
    EXPECT_GT(box->GetNode().Position().z, 2.4f);
}

// A body turned by MoveRotation that nothing in the step turns further (kinematic, or dynamic
// with triggers only and no angular velocity) ends the step with its node at the rotation it was
// turned to, bit for bit; one with an angular velocity ends it turned on from there.
TEST_F(RigidBodyTest, ABodyTurnedByMoveRotationEndsTheStepAtThatRotationUnlessTheStepTurnsIt) {
    struct Case {
        const char* name;
        bool kinematic;
        Vec3 angularVelocity;  // radians per second
    };
    const Case cases[] = {
        {"kinematic", true, Vec3(0.0f)},
        {"dynamic, falling", false, Vec3(0.0f)},
        {"dynamic, turning", false, Vec3(0, 2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody* body = MakeBody(c.name, {0, 5, 0}, {1, 0.5f, 2}, 1.0f, true);
        body->SetKinematic(c.kinematic);
        body->SetAngularDamping(0.0f);
        body->SetAngularVelocity(c.angularVelocity);
        for (int step = 1; step <= 20; ++step) {
            float t = static_cast<float>(step);
            // Not of unit length: MoveRotation normalises what it is handed.
            body->MoveRotation(1.5f * body->Rotation() * Math::Euler(3, 7 + t, -11));
            const Quat turned = body->Rotation();
            Steps(1);
            Quat now = body->GetNode().Rotation();
            if (c.angularVelocity == Vec3(0.0f))
                EXPECT_EQ(now, turned) << "step " << step;
            else
                EXPECT_NEAR(glm::angle(glm::inverse(turned) * now), 2.0f * Step, 1e-3f);
        }
        world.DestroyImmediate(&body->GetNode());
    }
}

TEST_F(RigidBodyTest, SameInputsGiveTheSameResults) {
    auto run = [] {
        // A fresh World per run keeps the first simulation from influencing the second.
        World w;
        w.CreateScene("Run");
        Node* ground = w.CreateNode("ground");
        ground->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
        std::vector<Node*> boxes;
        for (int i = 0; i < 20; ++i) {
            Node* n = w.CreateNode("box");
            n->SetPosition({0.3f * static_cast<float>(i % 4), 1.0f + 1.1f * static_cast<float>(i),
                            0.2f * static_cast<float>(i % 3)});
            // Different tilts and staggered positions make the boxes topple and collide, so a
            // change in solving order would spread into the final poses.
            n->SetEulerAngles({7.0f * static_cast<float>(i), 11.0f * static_cast<float>(i), 0});
            n->AddComponent<BoxCollider>();
            n->AddComponent<RigidBody>();
            boxes.push_back(n);
        }
        for (int f = 0; f < 200; ++f) w.RunFrame(0.02f);
        std::vector<float> pose;
        for (Node* n : boxes) {
            Vec3 p = n->Position();
            Quat q = n->Rotation();
            pose.insert(pose.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return pose;
    };
    // The comparison is exact, without tolerance, over 20 boxes of 7 floats each.
    EXPECT_EQ(run(), run());
}
