// The interpolation cycle, frame by frame, and the value kinds it interpolates.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>

#include "game/support/CoroutineTemplate.h"
#include "host/content/Registry.h"
#include "tests/game/support/RoutineFixture.h"

using host::Vec3;
using Settings = CoroutineTemplate::Settings;

namespace {

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// One row of the table: the cycle's duration and settings, the number of frames to step after the
// start, and the full log expected by then. Frame 0 is the starting call itself.
struct CycleCase {
    const char* name;
    float time;
    Settings settings;
    int frames;
    std::vector<std::string> expected;  ///< "frame:k" and "frame:end"
};

// The test library finds this overload by argument lookup, so it has to stay in the namespace of
// CycleCase. It makes failure messages show the case's name instead of raw bytes.
void PrintTo(const CycleCase& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace

class CoroutineCycleTest : public RoutineFixture,
                           public ::testing::WithParamInterface<CycleCase> {};

// The whole log is compared, so a surplus call, a missing call or a swapped order fails just as a
// wrong value does.
TEST_P(CoroutineCycleTest, CallsFrameByFrame) {
    const CycleCase& c = GetParam();
    CoroutineTemplate::LerpCoroutine(
        *owner, c.time, [this](float k) { Note(Number(k)); }, [this] { Note("end"); }, c.settings);
    // Entries of frame 0 are already in the log here, because the first step runs inside
    // LerpCoroutine.
    Step(c.frames);
    EXPECT_EQ(log, c.expected);
}

// Settings takes, in order: invoke once before the delay, delay, ping-pong, repeat, interval,
// curve. A time of zero or less gives a single call with the final value, which is 1 for a plain
// cycle and 0 for ping-pong, whose way back ends at the start. A 0.5 s ping-pong takes 0.5 s each
// way and reports the turning point once, in frame 2. A repeat with interval 0 still waits one
// frame, so the end in frame 2 is followed by 0 in frame 3. The ease curve gives 3k² - 2k³, which
// at 0.25 is 0.1875 - 0.03125 = 0.15625.
INSTANTIATE_TEST_SUITE_P(
    Coroutine, CoroutineCycleTest,
    ::testing::Values(
        CycleCase{
            "Plain", 1.0f, Settings(), 6, {"0:0", "1:0.25", "2:0.5", "3:0.75", "4:1", "4:end"}},
        CycleCase{"ZeroTime", 0.0f, Settings(), 3, {"0:1", "0:end"}},
        CycleCase{"NegativeTimePingPong", -1.0f, Settings(false, 0, true), 3, {"0:0", "0:end"}},
        CycleCase{"DelayInvokesOnceFirst",
                  0.5f,
                  Settings(true, 0.5f),
                  6,
                  {"0:0", "2:0", "3:0.5", "4:1", "4:end"}},
        CycleCase{
            "DelayWithoutInvoke", 0.5f, Settings(false, 0.5f), 6, {"2:0", "3:0.5", "4:1", "4:end"}},
        CycleCase{"ZeroDelayNoExtraCall",
                  0.5f,
                  Settings(true, 0.0f),
                  4,
                  {"0:0", "1:0.5", "2:1", "2:end"}},
        CycleCase{"PingPong",
                  0.5f,
                  Settings(false, 0, true),
                  6,
                  {"0:0", "1:0.5", "2:1", "3:0.5", "4:0", "4:end"}},
        CycleCase{"RepeatWaitsOneFrameAtIntervalZero",
                  0.5f,
                  Settings(false, 0, false, true, 0.0f),
                  5,
                  {"0:0", "1:0.5", "2:1", "2:end", "3:0", "4:0.5", "5:1", "5:end"}},
        CycleCase{"RepeatWaitsInterval",
                  0.25f,
                  Settings(false, 0, false, true, 0.5f),
                  4,
                  {"0:0", "1:1", "1:end", "3:0", "4:1", "4:end"}},
        CycleCase{"EaseInOutCurve",
                  1.0f,
                  Settings(false, 0, false, false, 0, CoroutineTemplate::EaseInOutCurve()),
                  4,
                  {"0:0", "1:0.15625", "2:0.5", "3:0.84375", "4:1", "4:end"}}),
    [](const auto& info) { return std::string(info.param.name); });

class CoroutineLerpTest : public RoutineFixture {};

// The interval is waited out even when the cycle does not repeat. The zero-length interpolation is
// over at once, yet the item is done only after 0.5 s, two frames later. Anything chained behind
// it is held back by the same wait.
TEST_F(CoroutineLerpTest, CycleEndsOnlyAfterTheIntervalWait) {
    CoroutineItem item = CoroutineTemplate::LerpCoroutine(*owner, 0.0f, nullptr, nullptr,
                                                          Settings(false, 0, false, false, 0.5f));
    EXPECT_FALSE(item.Coroutine().IsDone());
    Step(1);
    EXPECT_FALSE(item.Coroutine().IsDone());
    Step(1);
    EXPECT_TRUE(item.Coroutine().IsDone());
}

TEST_F(CoroutineLerpTest, ValueKindsInterpolateWithoutClamping) {
    // A curve rising to 2 overshoots every kind to twice the distance.
    Settings overshoot(false, 0, false, false, 0, host::AnimationCurve::Linear(0, 0, 1, 2));
    float number = 0;
    host::Color color;
    host::Vec2 flat;
    Vec3 point;
    host::Quat turn;
    CoroutineTemplate::LerpCoroutine(
        *owner, 0.0f, 10.0f, 20.0f, [&](float v) { number = v; }, nullptr, overshoot);
    CoroutineTemplate::LerpCoroutine(
        *owner, 0.0f, host::Color(0, 0, 0, 1), host::Color(0.5f, 0, 0, 0),
        [&](host::Color v) { color = v; }, nullptr, overshoot);
    CoroutineTemplate::LerpCoroutine(
        *owner, 0.0f, host::Vec2(1, 1), host::Vec2(2, 3), [&](host::Vec2 v) { flat = v; }, nullptr,
        overshoot);
    CoroutineTemplate::LerpCoroutine(
        *owner, 0.0f, Vec3(0), Vec3(1, 2, 3), [&](Vec3 v) { point = v; }, nullptr, overshoot);
    // The rotation is checked over time and without the overshooting curve: two frames of 0.25 s
    // are half of the second, hence 45 of the 90 degrees.
    CoroutineTemplate::LerpCoroutine(*owner, 1.0f, host::Math::Euler(0, 0, 0),
                                     host::Math::Euler(0, 90, 0), [&](host::Quat v) { turn = v; });
    EXPECT_FLOAT_EQ(number, 30.0f);
    EXPECT_EQ(color, host::Color(1, 0, 0, -1));
    EXPECT_EQ(flat, host::Vec2(3, 5));
    EXPECT_EQ(point, Vec3(2, 4, 6));
    Step(2);  // half way through the one-second turn
    EXPECT_NEAR(host::Math::ToEuler(turn).y, 45.0f, 1e-3f);
}

// The two calls are the one made at the start and the one in frame 1. The five frames after Stop()
// add none.
TEST_F(CoroutineLerpTest, StoppedItemCallsNoMore) {
    int calls = 0;
    CoroutineItem item = CoroutineTemplate::LerpCoroutine(*owner, 1.0f, [&](float) { ++calls; });
    Step(1);
    item.Stop();
    Step(5);
    EXPECT_EQ(calls, 2);
    CoroutineItem().Stop();  // an item never started: nothing happens
}

// A repeating zero-length cycle started from a behaviour's OnUpdate (before the frame's routine
// pass) runs one cycle per frame, as it does when started anywhere else.
TEST_F(CoroutineLerpTest, ARepeatingZeroIntervalCycleStartedInAnUpdateRunsOncePerFrame) {
    struct Starter : host::Behaviour {
        std::function<void()> start;
        void OnUpdate() override {
            // The exchange empties the member before the call, so the updates of later frames find
            // nothing to start. Otherwise every frame would add another repeating routine.
            if (start) std::exchange(start, nullptr)();
        }
    };
    auto* starter = MakeNode("starter")->AddComponent<Starter>();
    starter->start = [&] {
        CoroutineTemplate::LerpCoroutine(
            *starter, 0.0f, [&](float k) { Note(Number(k)); }, [&] { Note("end"); },
            Settings(false, 0, false, true, 0.0f));
    };
    Step(3);
    // The first cycle runs in frame 1, inside the update. The routine pass later in that frame
    // must not count as the one-frame wait, or frame 1 would show two cycles.
    EXPECT_EQ(log, (std::vector<std::string>{"1:1", "1:end", "2:1", "2:end", "3:1", "3:end"}));
}

TEST(CoroutineSettingsTest, DefaultsAndSceneFileFields) {
    Settings defaults;
    EXPECT_FALSE(defaults.invokeOnceBeforeDelay || defaults.pingPong || defaults.repeat);
    EXPECT_EQ(defaults.delay, 0.0f);
    EXPECT_EQ(defaults.interval, 0.0f);
    EXPECT_TRUE(defaults.curve.Empty());  // stands for the line: the "Plain" cycle above

    host::LoadContext context;
    Settings read;
    // Fields are matched by name, and the object may leave some out. The curve is a list of keys
    // with four numbers each. These two keys evaluate to the same 0.15625 at 0.25 as the
    // "EaseInOutCurve" case.
    host::FieldCodec<Settings>::Read(
        nlohmann::json::parse(
            R"({"delay": 0.5, "pingPong": true, "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]})"),
        read, context);
    EXPECT_EQ(read.delay, 0.5f);
    EXPECT_TRUE(read.pingPong);
    EXPECT_FLOAT_EQ(read.curve.Evaluate(0.25f), 0.15625f);
}
