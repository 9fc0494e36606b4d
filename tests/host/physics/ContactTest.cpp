#include <gtest/gtest.h>

#include <memory>

#include "tests/host/physics/PhysicsFixture.h"

using namespace host;

using ContactTest = PhysicsFixture;

TEST_F(ContactTest, SlidingAlongTheTrackEntersEachGroundPieceOnce) {
    std::vector<ContactRecorder*> pieces;
    for (int i = 0; i < 3; ++i) {
        BoxCollider* piece =
            MakeBox("ground" + std::to_string(i), {0, -0.5f, 5.0f + 10.0f * static_cast<float>(i)},
                    {6, 1, 10}, false, "Ground");
        pieces.push_back(piece->GetNode().AddComponent<ContactRecorder>());
    }
    RigidBody* runner = MakeBody("runner", {0, 0.5f, 1}, {1, 1, 1});
    auto* recorder = runner->GetNode().AddComponent<ContactRecorder>();
    auto* keeper = runner->GetNode().AddComponent<VelocityKeeper>();
    keeper->velocity = {0, 0, 6};
    keeper->keepVertical = true;
    Steps(200);  // 4 s at 6 m/s: 24 m, across all three pieces

    EXPECT_EQ(recorder->collisions, 3);
    EXPECT_EQ(recorder->others, (std::vector<std::string>{"ground0", "ground1", "ground2"}));
    for (ContactRecorder* piece : pieces) EXPECT_EQ(piece->collisions, 1);
    EXPECT_EQ(recorder->triggers, 0);
    EXPECT_EQ(recorder->last.GetNode().tag, "Ground");
    EXPECT_NEAR(recorder->last.normal.y, 1.0f, 1e-3f);
}

TEST_F(ContactTest, TriggerEntryIsNotifiedOncePerContactStartToBothSides) {
    BoxCollider* zone = MakeBox("zone", {0, 0, 5}, {4, 4, 2}, true);
    auto* zoneRecorder = zone->GetNode().AddComponent<ContactRecorder>();
    RigidBody* body = MakeBody("body", {0, 0, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    auto* bodyRecorder = body->GetNode().AddComponent<ContactRecorder>();
    auto* keeper = body->GetNode().AddComponent<VelocityKeeper>();

    keeper->velocity = {0, 0, 5};
    Steps(100);  // through the zone and out beyond it
    EXPECT_EQ(zoneRecorder->triggers, 1);
    EXPECT_EQ(bodyRecorder->triggers, 1);
    EXPECT_EQ(bodyRecorder->others.front(), "zone");
    EXPECT_EQ(zoneRecorder->collisions + bodyRecorder->collisions, 0);

    keeper->velocity = {0, 0, -5};
    Steps(100);  // back through it: a new contact
    EXPECT_EQ(zoneRecorder->triggers, 2);
    EXPECT_EQ(bodyRecorder->triggers, 2);
}

TEST_F(ContactTest, DeactivatedNodesLeaveWithoutStaleNotices) {
    BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* zoneRecorder = zone->GetNode().AddComponent<ContactRecorder>();
    RigidBody* body = MakeBody("body", {0, 0, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    Steps(5);
    ASSERT_EQ(zoneRecorder->triggers, 1);
    ASSERT_EQ(Physics().ContactCount(), 1);

    body->GetNode().SetActive(false);
    EXPECT_EQ(Physics().ContactCount(), 0);
    EXPECT_EQ(Physics().BodyCount(), 0);
    Steps(5);
    EXPECT_EQ(zoneRecorder->triggers, 1);

    body->GetNode().SetActive(true);  // in the zone again: the contact begins again
    Steps(5);
    EXPECT_EQ(zoneRecorder->triggers, 2);

    world.Destroy(&body->GetNode());
    Steps(5);
    EXPECT_EQ(zoneRecorder->triggers, 2);
    EXPECT_EQ(Physics().ColliderCount(), 1);
}

TEST_F(ContactTest, CollisionReachesTheColliderNodeAndTheBodyNode) {
    MakeBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    Node* bodyNode = MakeNode("body");
    bodyNode->SetPosition({0, 1, 0});
    Node* part = MakeNode("part", bodyNode);
    part->SetLocalPosition({0, -0.25f, 0});
    part->AddComponent<BoxCollider>()->SetSize({1, 0.5f, 1});
    auto* bodyRecorder = bodyNode->AddComponent<ContactRecorder>();
    auto* partRecorder = part->AddComponent<ContactRecorder>();
    bodyNode->AddComponent<RigidBody>();
    Steps(100);
    EXPECT_EQ(bodyRecorder->collisions, 1);
    EXPECT_EQ(partRecorder->collisions, 1);
    EXPECT_NEAR(bodyNode->Position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, ColliderBoundsFollowTheNodeTransform) {
    BoxCollider* box = MakeBox("box", {1, 2, 3}, {2, 1, 1});
    box->GetNode().SetEulerAngles({0, 90, 0});
    box->GetNode().SetLocalScale({1, 2, 1});
    Bounds b = box->WorldBounds();
    EXPECT_NEAR(glm::distance(b.center, Vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(b.size, Vec3(1, 2, 2)), 0.0f, 1e-5f);

    Node* round = MakeNode("round");
    round->SetPosition({0, 1, 0});
    round->SetLocalScale({1, 3, 1});
    auto* capsule = round->AddComponent<CapsuleCollider>();  // radius 0.5, height 2 along y
    EXPECT_NEAR(glm::distance(capsule->WorldBounds().size, Vec3(1, 6, 1)), 0.0f, 1e-5f);
    auto* sphere = round->AddComponent<SphereCollider>();
    sphere->SetCenter({0, 1, 0});
    EXPECT_NEAR(glm::distance(sphere->WorldBounds().center, Vec3(0, 4, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(sphere->WorldBounds().size.x, 3.0f, 1e-5f);
}

// A trigger zone placed in the world grows to reach a body 3 m away when a scale changes after
// it was placed: its own node's, its parent's, or that of a node that it, or its parent, was
// moved under since.
TEST_F(ContactTest, APlacedColliderFollowsTheScaleOfItsNodeAndItsAncestors) {
    enum class Scaled { Own, Parent, NewParent, ParentsNewParent };
    for (Scaled scaled :
         {Scaled::Own, Scaled::Parent, Scaled::NewParent, Scaled::ParentsNewParent}) {
        SCOPED_TRACE(static_cast<int>(scaled));
        Node* parent = MakeNode("parent");
        BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {1, 1, 1}, true);
        zone->GetNode().SetParent(parent);
        RigidBody* body = MakeBody("body", {3, 0, 0}, {1, 1, 1});
        body->SetUseGravity(false);
        auto* recorder = body->GetNode().AddComponent<ContactRecorder>();
        Node* scaledNode = scaled == Scaled::Own ? &zone->GetNode() : parent;
        Node* newParent = nullptr;
        if (scaled == Scaled::NewParent || scaled == Scaled::ParentsNewParent) {
            Steps(2);
            scaledNode = newParent = MakeNode("newParent");
            (scaled == Scaled::NewParent ? zone->GetNode() : *parent).SetParent(newParent);
        }
        Steps(2);
        ASSERT_EQ(recorder->triggers, 0);

        scaledNode->SetLocalScale({8, 1, 1});  // the zone reaches from -4 to 4 along x
        Steps(2);
        EXPECT_EQ(recorder->triggers, 1);
        Node* root = parent->Root();  // the new parent, when the parent moved under it
        for (Node* node : {root, root == newParent ? nullptr : newParent, &body->GetNode()})
            world.DestroyImmediate(node);
    }
}

// A body whose only collider is a trigger on its own node carries it in its own shape; a solid
// collider added below it makes the trigger an object of its own again.  Two set-ups side by side.
TEST_F(ContactTest, ABodyOfTriggersPassesThroughUntilItGainsASolidCollider) {
    struct Case {
        RigidBody* body;
        ContactRecorder* recorder;
    };
    auto setUp = [&](float x) {
        MakeBox("ground", {x, -0.5f, 0}, {10, 1, 10});
        RigidBody* body = MakeBody("body", {x, 2, 0}, {1, 1, 1}, 1.0f, true);
        return Case{body, body->GetNode().AddComponent<ContactRecorder>()};
    };
    Case triggersOnly = setUp(0.0f);
    Case withHull = setUp(50.0f);
    Steps(1);
    MakeNode("hull", &withHull.body->GetNode())->AddComponent<BoxCollider>();
    Steps(100);

    for (const Case& c : {triggersOnly, withHull}) {
        EXPECT_EQ(c.recorder->triggers, 1);
        EXPECT_EQ(c.recorder->others.front(), "ground");
    }
    EXPECT_EQ(triggersOnly.recorder->collisions, 0);
    EXPECT_LT(triggersOnly.body->GetNode().Position().y, -2.0f);
    EXPECT_GE(withHull.recorder->collisions, 1);
    EXPECT_NEAR(withHull.body->GetNode().Position().y, 0.5f, 0.05f);
}

// A trigger box turned an eighth of a turn about y, beside a solid block (half size 1) along the
// diagonal: at 1.5 m on each axis their bounding boxes overlap but the boxes do not (the turned
// box's face is 0.5 m from its centre along the diagonal, the block's corner sqrt(2) m), so no
// notice; at 1.25 m they overlap.  One pair of each, far apart.
TEST_F(ContactTest, TurnedTriggerBoxesTouchOnlyWhereTheBoxesOverlap) {
    struct Case {
        float offset;  // m along x and z from the block's centre
        int notices;
    };
    const Case cases[] = {{1.5f, 0}, {1.25f, 1}, {0.0f, 1}};
    std::vector<ContactRecorder*> blocks;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Vec3 centre(100.0f * static_cast<float>(i), 0, 0);
        BoxCollider* block = MakeBox("block", centre, {2, 2, 2});
        blocks.push_back(block->GetNode().AddComponent<ContactRecorder>());
        RigidBody* brick = MakeBody("brick", centre + Vec3(cases[i].offset, 0, cases[i].offset),
                                    {1, 1, 1}, 1, true);
        brick->SetUseGravity(false);
        brick->GetNode().SetLocalEulerAngles({0, 45, 0});
    }
    Steps(5);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(blocks[i]->triggers, cases[i].notices) << "offset " << cases[i].offset;
}

namespace {

/// Reacts to obstacles alone, and declares it: it records every notice it gets, so a notice
/// about anything else would show.
class ObstacleWatcher : public ContactRecorder {
public:
    static bool TriggerMatters(const Node& other) { return other.tag == "Obstacle"; }
};

}  // namespace

// A trigger-only body resting in a static block, side by side set-ups far apart.  Whoever listens
// hears of the contact: a declared listener when the block is what it declared (also once the
// block is retagged or gains a listener while the body rests in it), an undeclared listener on
// either side always.
TEST_F(ContactTest, TriggerBodiesInStaticBlocksReachEveryoneWhoListens) {
    enum Listener { Watcher, Recorder };
    enum Later { Nothing, Retag, BlockListens };
    struct Case {
        const char* what;
        const char* tag;
        Listener onBody;
        bool blockRecords;
        Later later;
        int bodyNotices, blockNotices;
    };
    const Case cases[] = {
        {"a ground nobody watches", "Ground", Watcher, false, Nothing, 0, 0},
        {"an obstacle it watches", "Obstacle", Watcher, false, Nothing, 1, 0},
        {"a ground that listens", "Ground", Watcher, true, Nothing, 1, 1},
        {"a body that hears all", "Ground", Recorder, false, Nothing, 1, 0},
        {"a ground retagged as an obstacle", "Ground", Watcher, false, Retag, 1, 0},
        {"a ground that starts listening", "Ground", Watcher, false, BlockListens, 1, 1},
    };
    struct Built {
        BoxCollider* block;
        ContactRecorder* onBody;
        ContactRecorder* onBlock = nullptr;
    };
    std::vector<Built> built;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Vec3 centre(20.0f * static_cast<float>(i), 0, 0);
        Built b{MakeBox("block", centre, {4, 1, 4}, false, c.tag), nullptr};
        if (c.blockRecords) b.onBlock = b.block->GetNode().AddComponent<ContactRecorder>();
        RigidBody* body = MakeBody("body", centre, {1, 1, 1}, 1.0f, true);
        body->SetUseGravity(false);
        Node& node = body->GetNode();
        b.onBody = c.onBody == Watcher ? node.AddComponent<ObstacleWatcher>()
                                       : node.AddComponent<ContactRecorder>();
        built.push_back(b);
    }
    Steps(5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Node& block = built[i].block->GetNode();
        if (cases[i].later == Retag) block.tag = "Obstacle";
        if (cases[i].later == BlockListens)
            built[i].onBlock = block.AddComponent<ContactRecorder>();
    }
    Steps(5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(built[i].onBody->triggers, cases[i].bodyNotices) << cases[i].what;
        int blockNotices = built[i].onBlock ? built[i].onBlock->triggers : 0;
        EXPECT_EQ(blockNotices, cases[i].blockNotices) << cases[i].what;
    }
}

namespace {

/// Records its notices and, at the first that it or a partner gets (`taken` is shared), takes a
/// collider out of the world (and, if asked, puts it straight back, as a new collider).
class ColliderTaker : public ContactRecorder {
public:
    Collider* target = nullptr;
    bool putBack = false;
    std::shared_ptr<bool> taken;

    void OnTriggerEnter(Collider& other) override {
        ContactRecorder::OnTriggerEnter(other);
        Take();
    }
    void OnCollisionEnter(Collision& collision) override {
        ContactRecorder::OnCollisionEnter(collision);
        Take();
    }

private:
    void Take() {
        if (*taken) return;
        *taken = true;
        target->SetEnabled(false);
        if (putBack) target->SetEnabled(true);
    }
};

}  // namespace

// A notice that takes either collider of the contact out of the world ends that contact's
// notices at once, on both sides, even when the collider comes straight back in: it is then a
// new collider, whose contact begins afresh in a later step.
TEST_F(ContactTest, ANoticeThatTakesAColliderOutEndsTheContactsNotices) {
    enum Taken { Other, Own };
    struct Case {
        const char* what;
        bool trigger;
        Taken taken;
        bool putBack;
    };
    const Case cases[] = {
        {"trigger, the other's", true, Other, false},
        {"trigger, the other's, put back", true, Other, true},
        {"trigger, its own", true, Own, false},
        {"trigger, its own, put back", true, Own, true},
        {"collision, the other's", false, Other, false},
        {"collision, the other's, put back", false, Other, true},
        {"collision, its own", false, Own, false},
        {"collision, its own, put back", false, Own, true},
    };
    // Each side: a taker that acts first, then a recorder that should hear nothing of it.
    struct Side {
        ColliderTaker* taker;
        ContactRecorder* recorder;
    };
    struct Built {
        Side block, body;
    };
    std::vector<Built> built;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Vec3 centre(20.0f * static_cast<float>(i), 0, 0);
        BoxCollider* block = MakeBox("block", centre, {4, 1, 4}, c.trigger);
        RigidBody* body = MakeBody("body", centre + Vec3(0, 0.95f, 0), {1, 1, 1});
        body->SetUseGravity(false);
        auto* bodyCollider = body->GetComponent<BoxCollider>();
        auto taken = std::make_shared<bool>(false);
        auto side = [&](Node& node, Collider* own, Collider* other) {
            Side made{node.AddComponent<ColliderTaker>(), node.AddComponent<ContactRecorder>()};
            made.taker->target = c.taken == Own ? own : other;
            made.taker->putBack = c.putBack;
            made.taker->taken = taken;
            return made;
        };
        built.push_back({side(block->GetNode(), block, bodyCollider),
                         side(body->GetNode(), bodyCollider, block)});
    }
    auto notices = [](const ContactRecorder& r) { return r.triggers + r.collisions; };
    Steps(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Built& b = built[i];
        EXPECT_EQ(notices(*b.block.taker) + notices(*b.body.taker), 1) << cases[i].what;
        EXPECT_EQ(notices(*b.block.recorder) + notices(*b.body.recorder), 0) << cases[i].what;
    }
    Steps(5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Built& b = built[i];
        int again = cases[i].putBack ? 1 : 0;
        EXPECT_EQ(notices(*b.block.recorder), again) << cases[i].what;
        EXPECT_EQ(notices(*b.body.recorder), again) << cases[i].what;
    }
}
