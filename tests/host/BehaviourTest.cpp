/*
 * Small behaviours that count or journal their hooks are put on nodes of the fixture's world,
 * frames are run, and the counts are compared with the number of frames. The tests pin when hooks
 * fire, how enabling, idle marks and destruction gate them, and what becomes of references to
 * destroyed objects. Others cover component lookup, reparenting, tag search and world poses. A
 * journal is a vector local to the test that a recorder reaches through a raw pointer, so it has
 * to outlive the frames that write to it. Tests often run one frame and clear the journal, so that
 * start-up hooks stay out of the comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "host/content/Registry.h"
#include "host/core/Log.h"
#include "host/input/Pointer.h"
#include "tests/HostFixture.h"

using namespace host;

namespace {

// Records every hook it receives into a shared journal.
class Recorder : public Behaviour {
public:
    // Not owned. It stays null until the test sets it after AddComponent, and hooks that run
    // before then leave no entry.
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const std::string& hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }
};

class Thrower : public Behaviour {
public:
    int updates = 0;
    void OnUpdate() override {
        // Counted before the throw, so the number shows how often the hook was entered even though
        // it never finishes.
        ++updates;
        throw MissingReferenceError("Haven`t spark effect");
    }
};

// Counts its late updates; its other per-frame hooks are the empty defaults.
class LateCounter : public Behaviour {
public:
    int lates = 0;
    void OnLateUpdate() override { ++lates; }
};

// Calls the base hook first, as a derived behaviour may.
class CallsBaseHook : public Behaviour {
public:
    int updates = 0;
    void OnUpdate() override {
        // Reaching the empty default from an override must not get the behaviour treated as one
        // without an update. The count after the call shows that the override still runs.
        Behaviour::OnUpdate();
        ++updates;
    }
};

// Does nothing in its first frames, then starts counting.
class StartsLater : public Behaviour {
public:
    int frames = 0;
    int counted = 0;
    void OnFixedUpdate() override {
        // The first three calls leave no visible effect, and the fourth is the first one counted,
        // so counted stays at frames - 3: six calls give 3.
        if (++frames > 3) ++counted;
    }
};

// Inherits its only per-frame hook from its parent type.
class InheritsHook : public LateCounter {};

// Marks its late update idle when it starts; wakes it from its update on request.
class WakesLateFromUpdate : public Behaviour {
public:
    bool wake = false;
    int lates = 0;
    // Start comes before the late update of the same frame, so even the first late update is
    // passed by.
    void OnStart() override { SetLateUpdateIdle(true); }
    void OnUpdate() override {
        if (wake) SetLateUpdateIdle(false);
    }
    void OnLateUpdate() override { ++lates; }
};

// Takes presses: a behaviour with an interface beside its base.
class Pressable : public Behaviour, public IPointerDownHandler {
public:
    void OnPointerDown(const PointerEventData& /*data*/) override {}
};

class SelfDestroyer : public Behaviour {
public:
    // The node goes while its own behaviour's update is still on the stack. The call has to stay
    // the last thing here, since nothing after it may touch this object.
    void OnUpdate() override { GetWorld().DestroyImmediate(&GetNode()); }
};

}  // namespace

// The string is the key that the registry lookup in the test below asks for, so the two must stay
// the same.
HOST_COMPONENT(CallsBaseHook, "BehaviourTest.CallsBaseHook")

using BehaviourTest = HostFixture;

TEST_F(BehaviourTest, SkippedEmptyHooksMaskNoOtherHookNorSurviveTheirBehaviour) {
    auto* before = MakeNode("before")->AddComponent<LateCounter>();
    // Stands between the two counters on purpose: it drops out in the middle of the first frame's
    // updates, and neither neighbour may lose a late update over it. One skipped call would leave
    // 2 instead of 3.
    MakeNode("doomed")->AddComponent<SelfDestroyer>();
    auto* after = MakeNode("after")->AddComponent<LateCounter>();
    Frames(3);
    EXPECT_EQ(before->lates, 3);
    EXPECT_EQ(after->lates, 3);
    EXPECT_EQ(world.FindNode("doomed"), nullptr);
}

TEST_F(BehaviourTest, AnOverriddenHookRunsEveryFrameWhateverItDoes) {
    auto* callsBase = MakeNode("base")->AddComponent<CallsBaseHook>();
    auto* later = MakeNode("later")->AddComponent<StartsLater>();
    auto* inherits = MakeNode("inherits")->AddComponent<InheritsHook>();
    world.GetClock().fixedDeltaTime = 1.0f / 60.0f;
    Frames(6);
    EXPECT_EQ(callsBase->updates, 6);
    // The number of physics steps is left open above a floor of 6, so the count is checked against
    // the steps that really ran rather than against the frames.
    EXPECT_EQ(later->counted, later->frames - 3);
    EXPECT_GE(later->frames, 6);
    EXPECT_EQ(inherits->lates, 6);

    // A behaviour made by the registry's factory, as a scene file does, is treated the same.
    auto* fromFile = static_cast<CallsBaseHook*>(
        MakeNode("file")->AddComponent(Registry::Find("BehaviourTest.CallsBaseHook")->create()));
    Frames(2);
    EXPECT_EQ(fromFile->updates, 2);
}

TEST_F(BehaviourTest, HooksRunInFrameOrder) {
    std::vector<std::string> journal;
    Node* node = MakeNode("n");
    // Switched off before the component is added, so that the journal is in place before the
    // create hook fires. On an active node that entry would be missed.
    node->SetActive(false);
    auto* r = node->AddComponent<Recorder>();
    r->journal = &journal;
    EXPECT_TRUE(journal.empty()) << "an inactive node wakes nothing";

    node->SetActive(true);
    // Equal to the frame time below, so the first frame holds exactly one physics step and
    // "r:fixed" appears once.
    world.GetClock().fixedDeltaTime = 0.02f;
    world.RunFrame(0.02f);
    // Switching the node off first puts the disable entry ahead of the destroy and keeps the
    // second frame free of update entries. Destroy itself merely queues the node, and the second
    // frame carries it out.
    node->SetActive(false);
    world.Destroy(node);
    world.RunFrame(0.02f);

    std::vector<std::string> expected = {"r:create", "r:enable", "r:start",   "r:fixed",
                                         "r:update", "r:late",   "r:disable", "r:destroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(BehaviourTest, DisablingABehaviourStopsItsUpdatesUntilReEnabled) {
    // The behaviour switched off itself, and through its node.
    for (bool throughNode : {false, true}) {
        SCOPED_TRACE(throughNode);
        std::vector<std::string> journal;
        auto* r = MakeNode("n")->AddComponent<Recorder>();
        r->journal = &journal;
        // Both ways of switching off share the rest of the pass, so they have to give the same
        // journal.
        auto enable = [&](bool on) {
            if (throughNode)
                r->GetNode().SetActive(on);
            else
                r->SetEnabled(on);
        };
        Frames(1);
        journal.clear();
        enable(false);
        Frames(3);
        enable(true);
        // Nothing stands between the two entries, so the three frames spent switched off ran no
        // hook. There is no second create or start either: waking again is not a new beginning.
        EXPECT_EQ(journal, (std::vector<std::string>{"r:disable", "r:enable"}));
        Frames(3);  // 50 ms: at least two physics steps
        // The label and colon take two characters, so hook[2] is the first letter of the hook's
        // name. It is 'f' for the physics hook alone, which is expected 2 times, against 3 for the
        // two hooks that run once a frame.
        for (const char* hook : {"r:update", "r:late", "r:fixed"})
            EXPECT_EQ(std::count(journal.begin(), journal.end(), hook), hook[2] == 'f' ? 2 : 3)
                << hook;
        // The journal ends with this pass of the loop while the world lives on. The recorder has
        // to go first, or frames of the next pass would write through its pointer into a vector
        // that is gone.
        world.DestroyImmediate(&r->GetNode());
    }
}

TEST_F(BehaviourTest, AnIdleHookIsPassedByUntilItsBehaviourWakesIt) {
    struct Case {
        const char* hook;
        // A pointer to the member function that sets the mark, so that one body can test both
        // hooks.
        void (Behaviour::*mark)(bool);
    };
    for (auto [hook, mark] : {Case{"r:update", &Behaviour::SetUpdateIdle},
                              Case{"r:late", &Behaviour::SetLateUpdateIdle}}) {
        SCOPED_TRACE(hook);
        std::vector<std::string> journal;
        auto count = [&](const char* what) {
            return std::count(journal.begin(), journal.end(), std::string(what));
        };
        auto* r = MakeNode("n")->AddComponent<Recorder>();
        r->journal = &journal;
        Frames(1);
        journal.clear();
        (r->*mark)(true);
        Frames(2);
        r->SetEnabled(false);  // a sleep and a wake keep the mark
        r->SetEnabled(true);
        Frames(1);
        EXPECT_EQ(count(hook), 0);
        const char* other = std::string(hook) == "r:late" ? "r:update" : "r:late";
        // Two frames before the sleep and one after it make 3: the mark holds back one hook and
        // leaves its neighbour alone.
        EXPECT_EQ(count(other), 3) << "the other hook goes on";
        journal.clear();
        (r->*mark)(false);
        Frames(2);
        EXPECT_EQ(count(hook), 2);
        world.DestroyImmediate(&r->GetNode());
    }

    // Woken by an earlier hook of the same frame, the late update runs in that frame.
    auto* waker = MakeNode("waker")->AddComponent<WakesLateFromUpdate>();
    Frames(2);
    // The mark set in start already held in the first frame, so two frames leave the count at
    // zero.
    EXPECT_EQ(waker->lates, 0);
    waker->wake = true;
    Frames(1);
    EXPECT_EQ(waker->lates, 1);
}

TEST_F(BehaviourTest, ComponentLookupsFindEveryBaseAndInterfaceOnEveryAsk) {
    // Two nodes with the same types in other orders; each lookup asked twice, as a type's
    // answer is kept once it is first worked out.
    Node* first = MakeNode("first");
    auto* late = first->AddComponent<LateCounter>();
    auto* inherits = first->AddComponent<InheritsHook>();
    auto* pressable = first->AddComponent<Pressable>();
    Node* second = MakeNode("second");
    auto* pressable2 = second->AddComponent<Pressable>();
    auto* inherits2 = second->AddComponent<InheritsHook>();
    for (int ask = 0; ask < 2; ++ask) {
        SCOPED_TRACE(ask);
        // Both the first and the second component are LateCounters here, the second by
        // inheritance. The one added first is the answer.
        EXPECT_EQ(first->GetComponent<LateCounter>(), late);
        EXPECT_EQ(first->GetComponent<InheritsHook>(), inherits);
        // The interface is the second base of Pressable, so its address may differ from that of
        // the object. The cast makes that adjustment, and the lookup has to return the adjusted
        // pointer too.
        EXPECT_EQ(first->GetComponent<IPointerDownHandler>(),
                  static_cast<IPointerDownHandler*>(pressable));
        EXPECT_EQ(first->GetComponent<Pressable>(), pressable);
        // A miss is asked twice as well, so a kept "not found" must stay a miss on the second
        // pass.
        EXPECT_EQ(first->GetComponent<Recorder>(), nullptr);
        EXPECT_EQ(first->GetComponents<LateCounter>(), (std::vector<LateCounter*>{late, inherits}));
        EXPECT_EQ(first->GetComponents<Behaviour>().size(), 3u);
        // No plain LateCounter sits on this node, so the derived type answers for its base,
        // although a Pressable comes before it.
        EXPECT_EQ(second->GetComponent<LateCounter>(), inherits2);
        EXPECT_EQ(second->GetComponent<IPointerDownHandler>(),
                  static_cast<IPointerDownHandler*>(pressable2));
        EXPECT_EQ(second->GetComponent<IPointerUpHandler>(), nullptr);
    }
}

TEST_F(BehaviourTest, DestroyWaitsForTheEndOfTheFrameAndEmptiesReferences) {
    Node* node = MakeNode("doomed");
    Ref<Node> ref = node;
    world.Destroy(node);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Frames(1);
    EXPECT_FALSE(ref);
    // Going through an emptied reference throws instead of reading freed memory, which is what
    // lets a hook's error be caught and logged.
    EXPECT_THROW((void)ref->name, MissingReferenceError);
}

TEST_F(BehaviourTest, AReferenceStaysEmptyWhenNewObjectsTakeTheDestroyedOnesPlace) {
    Node* node = MakeNode("doomed");
    Ref<Node> ref = node;
    Ref<Recorder> component = node->AddComponent<Recorder>();
    world.DestroyImmediate(node);
    // The newcomers are given the freed memory and liveness slots of the node and its behaviour.
    std::vector<Ref<Node>> newcomers;
    for (int i = 0; i < 8; ++i) {
        newcomers.push_back(MakeNode("newcomer"));
        newcomers.back()->AddComponent<Recorder>();
    }
    // A reference that compared addresses alone would take a newcomer in the same memory for the
    // destroyed node.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
    for (const Ref<Node>& newcomer : newcomers) EXPECT_TRUE(newcomer);
    // Copying must carry the emptiness along and not look the slot up afresh.
    Ref<Node> copy = ref;
    EXPECT_FALSE(copy);
}

TEST_F(BehaviourTest, TimedDestroyUsesScaledTime) {
    Ref<Node> ref = MakeNode("later");
    world.Destroy(ref.Get(), 0.5f);
    // 29 frames come to about 0.483 s, just short of the delay, and two more to about 0.517 s.
    // Frame 30 falls on 0.5 s itself, where rounding could decide, so nothing is checked there.
    Frames(29, 1.0f / 60.0f);
    EXPECT_TRUE(ref);
    Frames(2, 1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

TEST_F(BehaviourTest, AHookErrorIsLoggedAndTheGameGoesOn) {
    LogCapture log;
    auto* thrower = MakeNode("t")->AddComponent<Thrower>();
    Frames(3);
    // A throw does not switch the behaviour off: it is called again in the next frame, and three
    // frames log three errors.
    EXPECT_EQ(thrower->updates, 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "Haven`t spark effect"), 3);
}

TEST_F(BehaviourTest, ReparentingKeepsTheWorldOrTheLocalPose) {
    Node* parent = MakeNode("parent");
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    Node* child = MakeNode("child");
    child->SetPosition({1, 2, 3});

    // With true the world pose is kept and the local one is worked out anew from the parent's
    // place and turn.
    child->SetParent(parent, true);
    EXPECT_NEAR(glm::distance(child->Position(), Vec3(1, 2, 3)), 0.0f, 1e-4f);
    // With false the local numbers are kept, so they pass unchanged through both calls and still
    // equal the parent-space point worked out by the first SetParent.
    child->SetParent(nullptr, false);
    child->SetParent(parent, false);
    EXPECT_NEAR(glm::distance(child->LocalPosition(), parent->InverseTransformPoint({1, 2, 3})),
                0.0f, 1e-4f);
    EXPECT_EQ(parent->ChildCount(), 1);
}

TEST_F(BehaviourTest, DeactivatingAParentDisablesBehavioursBelow) {
    std::vector<std::string> journal;
    Node* parent = MakeNode("p");
    auto* r = MakeNode("c", parent)->AddComponent<Recorder>();
    r->journal = &journal;
    Frames(1);
    journal.clear();
    parent->SetActive(false);
    EXPECT_FALSE(r->GetNode().ActiveInHierarchy());
    // The child's own flag is untouched by its parent, which is why switching the parent on again
    // wakes the child without a call on it.
    EXPECT_TRUE(r->GetNode().ActiveSelf());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:disable", "r:enable"}));
}

TEST_F(BehaviourTest, FindByTagSeesOnlyActiveNodes) {
    Node* a = MakeNode("a");
    a->tag = "Player";
    EXPECT_EQ(world.FindWithTag("Player"), a);
    a->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

TEST(WorldLifetimeTest, TheCurrentWorldFallsBackToTheNewestOneStillAlive) {
    World first;
    EXPECT_EQ(World::Current(), &first);
    {
        World second;
        EXPECT_EQ(World::Current(), &second);
    }
    // The inner world ended with its block, so the current one must not be left pointing at it.
    EXPECT_EQ(World::Current(), &first);
}

TEST_F(BehaviourTest, EachHookKeepsRegistrationOrderAcrossDestroysAndNewcomers) {
    std::vector<std::string> journal;
    auto add = [&](const std::string& label) {
        auto* r = MakeNode(label)->AddComponent<Recorder>();
        r->journal = &journal;
        r->label = label;
        return r;
    };
    world.GetClock().fixedDeltaTime = 1.0f / 60.0f;  // one physics step a frame
    add("a");
    // Puts a behaviour with a late update of its own between the recorders, so the positions in
    // the late order differ from those of the other hooks.
    MakeNode("late only")->AddComponent<LateCounter>();
    Recorder* b = add("b");
    add("c");
    Frames(1);
    world.Destroy(&b->GetNode());
    // Added while b is still waiting to be destroyed. It has to line up behind c and not take b's
    // place.
    add("d");
    Frames(1);
    // Drops the first two frames, which still hold entries of b, so that the third shows the
    // settled order.
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:fixed", "c:fixed", "d:fixed", "a:update", "c:update",
                                        "d:update", "a:late", "c:late", "d:late"}));
}

TEST_F(BehaviourTest, WorldPosesFollowEveryChangeUpTheChain) {
    Node* top = MakeNode("top");
    Node* middle = MakeNode("middle", top);
    Node* leaf = MakeNode("leaf", middle);
    Node* other = MakeNode("other");
    leaf->SetLocalPosition({1, 2, 3});
    leaf->SetLocalRotation(Math::Euler({0, 30, 0}));
    auto trs = [](const Node& n) {
        // Scale applies to a point first, then the turn, then the move, which is why the factors
        // are written in the opposite order.
        Mat4 m = glm::translate(Mat4(1.0f), n.LocalPosition()) * glm::mat4_cast(n.LocalRotation());
        return glm::scale(m, n.LocalScale());
    };
    auto expected = [&] {
        Mat4 m = trs(*leaf);
        // Each parent multiplies from the left. The matrix is built from local values alone, so a
        // stale world pose cannot hide in the expectation.
        for (const Node* n = leaf->Parent(); n; n = n->Parent()) m = trs(*n) * m;
        return m;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each starts from the poses the ones before it left, so their order
    // matters.
    const std::vector<Change> changes = {
        {"the top moves",
         [&] {
             top->SetPosition({5, 0, -2});
         }},
        {"the middle turns",
         [&] {
             middle->SetLocalRotation(Math::Euler({10, 0, 45}));
         }},
        {"the top scales",
         [&] {
             top->SetLocalScale({2, 1, 0.5f});
         }},
        {"the leaf moves",
         [&] {
             leaf->SetLocalPosition({-1, 0, 4});
         }},
        {"the leaf changes parent", [&] { leaf->SetParent(other, false); }},
        {"the new parent moves",
         [&] {
             // The leaf kept its local (-1, 0, 4) when it changed parent, so this brings it to
             // (-1, 7, 4) in the world.
             other->SetPosition({0, 7, 0});
         }},
    };
    for (const Change& change : changes) {
        // Read first, so that the answers after the change could come from a stale cache.
        (void)leaf->Position(), (void)leaf->Rotation(), (void)leaf->WorldToLocal();
        (void)leaf->LossyScale();
        change.apply();
        Mat4 want = expected();
        EXPECT_NEAR(glm::distance(leaf->Position(), Vec3(want[3])), 0.0f, 1e-4f) << change.what;
        EXPECT_NEAR(glm::distance(leaf->TransformPoint({1, 0, 0}), Vec3(want * Vec4(1, 0, 0, 1))),
                    0.0f, 1e-4f)
            << change.what;
        EXPECT_NEAR(glm::distance(leaf->InverseTransformPoint(Vec3(want[3])), Vec3(0.0f)), 0.0f,
                    1e-4f)
            << change.what;
        Quat wantRotation = leaf->LocalRotation();
        Vec3 wantScale = leaf->LocalScale();
        for (const Node* n = leaf->Parent(); n; n = n->Parent()) {
            // Rotation and scale are multiplied up apart from the matrix, because an uneven scale
            // above a turned node skews the matrix and neither could be read back from it cleanly.
            wantRotation = n->LocalRotation() * wantRotation;
            wantScale *= n->LocalScale();
        }
        EXPECT_NEAR(glm::distance(leaf->LossyScale(), wantScale), 0.0f, 1e-5f) << change.what;
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good
        // as 1.
        EXPECT_NEAR(std::abs(glm::dot(leaf->Rotation(), wantRotation)), 1.0f, 1e-5f) << change.what;
    }
}
