// Chains of routines, delayed calls and the repeat timelines.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/support/CoroutineTemplate.h"
#include "tests/game/support/RoutineFixture.h"

// Log entries read "frame:text". A frame is a quarter of a second here, so a half-second wait
// spans two of them.
class CoroutineChainTest : public RoutineFixture {
protected:
    /// Three links: a half-second interpolation, a half-second wait, a call one frame later.
    void BuildChain() {
        // The Head role starts at once, inside this call, while the Link items below stay idle
        // until the one before them is done. The null step callback is accepted when only the end
        // matters.
        head = CoroutineTemplate::LerpCoroutine(*owner, ChainRole::Head, 0.5f, nullptr,
                                                [this] { Note("a"); });
        second = head->Then(*CoroutineTemplate::WaitAndDoCoroutine(
            *owner, 0.5f, [this] { Note("b"); }, ChainRole::Link));
        third = second->Then(*CoroutineTemplate::DoAfterNextFrameCoroutine(
            *owner, [this] { Note("c"); }, ChainRole::Link));
    }

    CoroutineTemplate::Chain head, second, third;
};

TEST_F(CoroutineChainTest, LinksRunOneAfterAnother) {
    BuildChain();
    Step(10);
    // a ends in frame 2 and its interval wait in frame 3, when b's wait begins.
    EXPECT_EQ(log, (std::vector<std::string>{"2:a", "5:b", "6:c"}));
    EXPECT_EQ(third->ParrentCoroutine(), second);
    EXPECT_EQ(second->ParrentCoroutine(), head);
    EXPECT_EQ(head->ParrentCoroutine(), nullptr);
}

TEST_F(CoroutineChainTest, StoppingALinkKeepsLaterLinksFromStarting) {
    BuildChain();
    Step(4);  // b's wait is running
    // The stop in frame 4 breaks the chain but not the wait already under way: b still comes in
    // frame 5, and c, due in frame 6, never does.
    second->Stop();
    Step(10);
    // The routine the stopped wrapper had started runs on to its end.
    EXPECT_EQ(log, (std::vector<std::string>{"2:a", "5:b"}));
}

TEST_F(CoroutineChainTest, UnstartedChainWaitsForItsStart) {
    auto link = CoroutineTemplate::WaitAndDoCoroutine(
        *owner, 0.0f, [this] { Note("x"); }, ChainRole::Link);
    Step(3);
    EXPECT_TRUE(log.empty());
    // Started in frame 3, the zero-second wait still takes one frame, so x comes in frame 4 and
    // not inside Start().
    link->Start();
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"4:x"}));
}

TEST_F(CoroutineChainTest, StartedItemLinkedLaterResumesWhereItStopped) {
    CoroutineItem counter = CoroutineTemplate::RepeatCoroutine(
        *owner, kFrame, [this](int i) { Note(std::to_string(i)); });
    Step(1);  // calls 0 and 1
    head = CoroutineTemplate::WaitAndDoCoroutine(
        *owner, 0.5f, [this] { Note("wait"); }, ChainRole::Head);
    // Linking takes the running counter off its own schedule: frame 2 brings no call. When the
    // half-second wait begun in frame 1 ends in frame 3, the counter goes on with 2, not from 0
    // again.
    head->Then(counter);
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"0:0", "1:1", "3:wait", "3:2", "4:3"}));
}

namespace {

// %g drops trailing zeros, so expected texts read "1" and "0.5" rather than "1.000000".
std::string SecondsText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

class CoroutineRepeatTest : public RoutineFixture {
protected:
    /// "i@seconds" since the start, and "end@seconds".
    void At(const std::string& what) {
        log.push_back(what + "@" + SecondsText(host::Time::TimeSinceStart() - start));
    }

    // Read while the fixture is constructed, before a test body starts its routines, so a call
    // made at once is logged as "@0".
    float start = host::Time::TimeSinceStart();
};

// With a fixed interval the wait comes first, so the first call is at 1 s. The end callback
// follows the last call at 3 s with no further wait.
TEST_F(CoroutineRepeatTest, FixedIntervalCallsAfterEachWait) {
    CoroutineTemplate::RepeatCoroutine(
        *owner, 3, 1.0f, [this](int i) { At(std::to_string(i)); }, [this] { At("end"); });
    Step(20);
    EXPECT_EQ(log, (std::vector<std::string>{"0@1", "1@2", "2@3", "end@3"}));
}

// With a range the call comes first, so the end callback falls one wait after the last call: 2 at
// 2 s, end at 3 s. Equal bounds make the random wait exactly one second.
TEST_F(CoroutineRepeatTest, IntervalRangeCallsBeforeEachWait) {
    CoroutineTemplate::RepeatCoroutine(
        *owner, 3, host::Vec2(1, 1), [this](int i) { At(std::to_string(i)); },
        [this] { At("end"); });
    Step(20);
    EXPECT_EQ(log, (std::vector<std::string>{"0@0", "1@1", "2@2", "end@3"}));
}

// Without a count there is no end callback. Both first calls happen before any Step, and at 1 s,
// where both are due, the routine started first logs first.
TEST_F(CoroutineRepeatTest, EndlessFormsCallAtOnceThenEveryInterval) {
    CoroutineTemplate::RepeatCoroutine(*owner, 0.5f,
                                       [this](int i) { At("f" + std::to_string(i)); });
    CoroutineTemplate::RepeatCoroutine(*owner, host::Vec2(1, 1),
                                       [this](int i) { At("r" + std::to_string(i)); });
    Step(4);
    EXPECT_EQ(log, (std::vector<std::string>{"f0@0", "r0@0", "f1@0.5", "f2@1", "r1@1"}));
}

// Zero and negative counts behave alike: the end callback runs inside the starting call, before
// any frame and without the one-second wait.
TEST_F(CoroutineRepeatTest, NoRepetitionsCallsOnlyOnEnd) {
    int calls = 0;
    CoroutineTemplate::RepeatCoroutine(
        *owner, 0, 1.0f, [&](int) { ++calls; }, [this] { At("end"); });
    CoroutineTemplate::RepeatCoroutine(
        *owner, -2, host::Vec2(1, 2), [&](int) { ++calls; }, [this] { At("end"); });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"end@0", "end@0"}));
}
