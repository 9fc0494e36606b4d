/*
 * Checks that coroutines started on a component run at once up to their first wait, and that the
 * world's scheduler then resumes them in the right frame. A small coroutine reports through
 * pointers to the test's locals or to a component's fields; the test starts it, advances the world
 * with Frames, then compares counters, frame numbers or log entries. The later tests also watch
 * lifetime: an object inside the coroutine logs its own destruction, which shows when a stopped
 * routine is let go.
 */
#include <gtest/gtest.h>

#include "host/routine/AsyncOperation.h"
#include "tests/HostFixture.h"

using namespace host;

namespace {

class Owner : public Behaviour {};

// Counts before it waits, so the counter is 1 as soon as the routine starts and 1 + n after n
// frames.
Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await WaitFrame{};
    }
}

Routine AfterSeconds(float seconds, float* stamp) {
    co_await WaitSeconds{seconds};
    *stamp = Time::TimeSinceStart();
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await WaitFrame{};
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    co_await Child(log);
    log->push_back("parent end");
}

Routine Steps(std::vector<std::string>* log) {
    co_await WaitEndOfFrame{};
    log->push_back("end of frame");
    co_await WaitFixedStep{};
    log->push_back("fixed");
    co_await WaitUntil{[] { return Time::FrameCount() >= 5; }};
    log->push_back("until");
}

// Takes the operation by value, so the coroutine holds a copy. The test completes its own copy,
// which works only if copies share one completion state.
Routine WaitFor(AsyncOperation operation, bool* done) {
    co_await operation;
    *done = true;
}

}  // namespace

class RoutineTest : public HostFixture {
protected:
    Owner* owner = MakeNode("owner")->AddComponent<Owner>();
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    int counter = 0;
    owner->StartRoutine(CountFrames(&counter));
    EXPECT_EQ(counter, 1);
    Frames(3);
    EXPECT_EQ(counter, 4);
}

TEST_F(RoutineTest, AStartedRoutineWaitsForTheNextFrameEvenWhenStartedInAnUpdate) {
    struct Starter : Behaviour {
        int counter = 0;
        void OnStart() override { StartRoutine(CountFrames(&counter)); }
    };
    auto* starter = MakeNode("s")->AddComponent<Starter>();
    Frames(1);
    EXPECT_EQ(starter->counter, 1) << "started in frame 1, its first wait ends in frame 2";
    Frames(1);
    EXPECT_EQ(starter->counter, 2);
}

// At half speed one scaled second takes 120 frames of 1/60 s. After 119 frames only about 0.992 s
// has passed and the stamp is still -1; the two further frames leave one spare for rounding.
TEST_F(RoutineTest, WaitSecondsUsesScaledTime) {
    float stamp = -1;
    world.GetClock().timeScale = 0.5f;
    owner->StartRoutine(AfterSeconds(1.0f, &stamp));
    Frames(119, 1.0f / 60.0f);
    EXPECT_LT(stamp, 0.0f);
    Frames(2, 1.0f / 60.0f);
    EXPECT_NEAR(stamp, 1.0f, 0.01f);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAndResumesWhenItEnds) {
    std::vector<std::string> log;
    owner->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // A single frame must finish both: the child resumes and ends, and the parent goes on in that
    // same frame instead of waiting for another.
    Frames(1);
    EXPECT_EQ(log.back(), "parent end");
}

TEST_F(RoutineTest, EndOfFrameFixedStepAndUntil) {
    std::vector<std::string> log;
    owner->StartRoutine(Steps(&log));
    // The wait for a fixed step begins at the end of this frame, after its physics, so only the
    // next frame can satisfy it.
    Frames(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"end of frame"}));
    Frames(1, 0.02f);
    EXPECT_EQ(log.back(), "fixed");
    // Makes five frames in all, enough for the condition FrameCount() >= 5.
    Frames(3, 0.02f);
    EXPECT_EQ(log.back(), "until");
}

TEST_F(RoutineTest, StoppedRoutineResumesWhereItStopped) {
    int counter = 0;
    // Keeping the handle is what allows the same routine to be started again after the stop. That
    // restart runs at once, taking the counter from 3 to 4 with no frame in between.
    Routine routine = owner->StartRoutine(CountFrames(&counter));
    Frames(2);
    owner->StopRoutine(routine);
    Frames(5);
    EXPECT_EQ(counter, 3);
    owner->StartRoutine(routine);
    EXPECT_EQ(counter, 4);
}

TEST_F(RoutineTest, DeactivatingTheOwnerEndsItsRoutinesButDisablingDoesNot) {
    int counter = 0;
    owner->StartRoutine(CountFrames(&counter));
    owner->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(counter, 3);
    owner->GetNode().SetActive(false);
    Frames(2);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AwaitsAnOperationUntilItCompletes) {
    AsyncOperation operation;
    bool done = false;
    owner->StartRoutine(WaitFor(operation, &done));
    Frames(2);
    EXPECT_FALSE(done);
    operation.Complete();
    Frames(1);
    EXPECT_TRUE(done);
}

namespace {

// Notes the frame in which a wait of `seconds` begins and the frame in which it ends.
Routine TimedWait(float seconds, int* begun, int* ended) {
    *begun = Time::FrameCount();
    co_await WaitSeconds{seconds};
    *ended = Time::FrameCount();
}

// Chains the waits so that a rounding error in each one adds up to something a test can see.
Routine TenWaits(float seconds, int* ended) {
    for (int i = 0; i < 10; ++i) co_await WaitSeconds{seconds};
    *ended = Time::FrameCount();
}

enum class BeginIn { Start, FixedUpdate, Update, LateUpdate };

// Starts a timed wait from one hook, the first time that hook runs.
struct WaitStarter : Behaviour {
    BeginIn hook = BeginIn::Update;
    float seconds = 0.0f;
    int begun = -1, ended = -1;
    void Begin(BeginIn here) {
        // TimedWait sets `begun` before its first wait, so by the time StartRoutine returns this
        // guard already blocks later calls of the hook.
        if (here != hook || begun >= 0) return;
        StartRoutine(TimedWait(seconds, &begun, &ended));
    }
    void OnStart() override { Begin(BeginIn::Start); }
    void OnFixedUpdate() override { Begin(BeginIn::FixedUpdate); }
    void OnUpdate() override { Begin(BeginIn::Update); }
    void OnLateUpdate() override { Begin(BeginIn::LateUpdate); }
};

}  // namespace

TEST_F(RoutineTest, AWaitOfSecondsTakesAtLeastOneFrameFromWhereverItBegins) {
    for (BeginIn hook :
         {BeginIn::Start, BeginIn::FixedUpdate, BeginIn::Update, BeginIn::LateUpdate}) {
        // A wait of 0 s must still take one frame, and 0.05 s at 60 frames per second takes 0.05 *
        // 60 = 3.
        for (auto [seconds, frames] : {std::pair{0.0f, 1}, std::pair{0.05f, 3}}) {
            auto* starter = MakeNode("starter")->AddComponent<WaitStarter>();
            starter->hook = hook;
            starter->seconds = seconds;
            Frames(6);
            ASSERT_GE(starter->begun, 0);
            EXPECT_EQ(starter->ended - starter->begun, frames)
                << "hook " << static_cast<int>(hook) << ", " << seconds << " s";
            world.Destroy(&starter->GetNode());
            Frames(1);
        }
    }
}

TEST_F(RoutineTest, WaitsEndInTheFrameTheirTimeIsReachedHoursIntoASession) {
    // Near 10800 s neighbouring 32-bit floats lie about 0.001 s apart, so a plain comparison with
    // an end time could come out a frame late.
    world.GetClock().time = 3 * 60 * 60;
    int begun = -1, ended = -1;
    owner->StartRoutine(TimedWait(0.1f, &begun, &ended));
    Frames(8);
    EXPECT_EQ(ended - begun, 6) << "0.1 s at 60 frames per second";
    int tenEnded = -1;
    int start = Time::FrameCount();
    owner->StartRoutine(TenWaits(0.1f, &tenEnded));
    // Leaves room for failure to show: if each wait took 7 frames instead of 6, the ten would end
    // at 70, not 60.
    Frames(70);
    EXPECT_EQ(tenEnded - start, 60) << "ten waits of 0.1 s take one second, not a frame more each";
}

namespace {

using EventLog = std::vector<std::string>;

// Notes in the log when the routine frame that holds it ends.
struct FrameEnd {
    EventLog* log;
    std::string name;
    ~FrameEnd() { log->push_back(name + " ends"); }
};

Routine Logging(EventLog* log, std::string name) {
    // Lives in the coroutine's frame. The loop below never returns, so its destructor runs only
    // when that frame is destroyed.
    FrameEnd end{log, name};
    for (;;) {
        log->push_back(name + " runs");
        co_await WaitFrame{};
    }
}

// Once armed, stops `targets` in turn and lets go of their handles, which were the last ones
// outside the scheduler.
Routine Stopping(EventLog* log, Behaviour* owner, const bool* armed,
                 std::vector<Routine*> targets) {
    FrameEnd end{log, "stopper"};
    for (;;) {
        log->push_back("stopper runs");
        for (Routine* target : targets) {
            // An emptied handle is no longer valid, so each target is stopped only once, although
            // this loop runs again every frame.
            if (!*armed || !target->IsValid()) continue;
            owner->StopRoutine(*target);
            *target = Routine();
        }
        co_await WaitFrame{};
    }
}

// Starts a routine from its OnDestroy, after its own routines were stopped.
struct StartsOnDestroy : Behaviour {
    EventLog* log = nullptr;
    void OnDestroy() override { StartRoutine(Logging(log, "orphan")); }
};

// Notes its updates.
struct UpdateLogger : Behaviour {
    EventLog* log = nullptr;
    void OnUpdate() override { log->push_back("update"); }
};

}  // namespace

TEST_F(RoutineTest, ARoutineStoppedDuringAPassRunsNoMoreAndEndsWhenThePassEnds) {
    // The stopper stops the routines named, in that order; they start in the order given
    // (`victim` and `late victim` either side of the stopper), then a witness.
    struct Case {
        const char* name;
        std::vector<std::string> stops;  // "victim", "late victim", "stopper"
        EventLog frame;                  // the log of the frame in which the stops happen
        EventLog next;                   // and of the frame after it
    };
    // In "a later one" the stop comes before the walk reaches the late victim, so it does not run
    // in that frame, yet it ends only after the witness has run. A routine that stops itself
    // likewise lasts until the pass is over.
    const Case cases[] = {
        {"an earlier one",
         {"victim"},
         {"victim runs", "late victim runs", "stopper runs", "witness runs", "victim ends"},
         {"late victim runs", "stopper runs", "witness runs"}},
        {"a later one",
         {"late victim"},
         {"victim runs", "stopper runs", "witness runs", "late victim ends"},
         {"victim runs", "stopper runs", "witness runs"}},
        {"itself",
         {"stopper"},
         {"victim runs", "late victim runs", "stopper runs", "witness runs", "stopper ends"},
         {"victim runs", "late victim runs", "witness runs"}},
        {"two, the later first: they end in the walk's order",
         {"late victim", "victim"},
         {"victim runs", "stopper runs", "witness runs", "victim ends", "late victim ends"},
         {"stopper runs", "witness runs"}},
    };
    for (const Case& c : cases) {
        // Declared before the handles and so destroyed after them: frames that end with their
        // handles still write to this log.
        EventLog events;
        bool armed = false;
        Routine victim, lateVictim, stopper, witness;
        // Points at handles that are still empty. The stopper has to be given its targets before
        // it starts, and one of them may be its own handle, so it looks through the pointers only
        // when it runs.
        std::vector<Routine*> targets;
        for (const std::string& name : c.stops)
            targets.push_back(name == "victim"    ? &victim
                              : name == "stopper" ? &stopper
                                                  : &lateVictim);
        // The late victim is started before the stopper but placed after it in the walk when
        // the stopper stops it first, so that both orders meet the stops.
        victim = owner->StartRoutine(Logging(&events, "victim"));
        bool lateAfter = c.stops.front() == "late victim";
        if (!lateAfter) lateVictim = owner->StartRoutine(Logging(&events, "late victim"));
        stopper = owner->StartRoutine(Stopping(&events, owner, &armed, targets));
        if (lateAfter) lateVictim = owner->StartRoutine(Logging(&events, "late victim"));
        witness = owner->StartRoutine(Logging(&events, "witness"));
        // Runs one frame unarmed, so that all the routines are past their first wait; clearing the
        // log then leaves only the frame with the stops.
        Frames(1);
        events.clear();
        armed = true;
        Frames(1);
        EXPECT_EQ(events, c.frame) << c.name;
        events.clear();
        Frames(1);
        EXPECT_EQ(events, c.next) << c.name;
        owner->GetNode().SetActive(false);  // stops them; the frames end with the handles
        owner->GetNode().SetActive(true);
    }
}

// The update entries mark where in the frame the orphan runs or ends. Nobody keeps the handle that
// StartRoutine returns, so the orphan's frame ends as soon as the scheduler drops it.
TEST_F(RoutineTest, ARoutineStartedAsItsOwnerIsDestroyedIsDroppedAtTheNextPass) {
    EventLog events;
    auto* logger = MakeNode("logger")->AddComponent<UpdateLogger>();
    logger->log = &events;
    auto* doomed = MakeNode("doomed")->AddComponent<StartsOnDestroy>();
    doomed->log = &events;
    Frames(1, 0.02f);
    events.clear();
    world.Destroy(doomed);
    Frames(1, 0.02f);  // destroyed at the end of this frame: the orphan runs once, at its start
    EXPECT_EQ(events, (EventLog{"update", "orphan runs"}));
    events.clear();
    Frames(1, 0.02f);  // its first pass (the physics step's) lets it go, before the updates
    EXPECT_EQ(events, (EventLog{"orphan ends", "update"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}
