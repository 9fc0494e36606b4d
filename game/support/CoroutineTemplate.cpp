/*
 * Makes ready-made routines for interpolation, delayed calls, repeated calls and a connection
 * check. The plain functions return a bare routine. Their counterparts that take an owner pass the
 * same routine to Started, which runs it at once, or to Chained, where the role decides whether it
 * starts now or waits for Then. Callbacks and settings are moved down through these layers into
 * the routine, which keeps them while it is suspended.
 */
#include "game/support/CoroutineTemplate.h"

#include <utility>

#include "game/support/InterpolationLoop.h"
#include "host/core/Random.h"
#include "host/scene/Time.h"

using host::Behaviour;
using host::Color;
using host::Quat;
using host::Routine;
using host::Vec2;
using host::Vec3;

namespace {

// Normalised linear interpolation along the shorter arc, not clamped.
Quat NlerpUnclamped(const Quat& from, Quat to, float k) {
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would go the long way round, so one end is flipped.
    if (glm::dot(from, to) < 0.0f) to = -to;
    // The weighted sum of two unit quaternions is generally not of unit length, hence the
    // normalise. At k = 0.5 the result is exactly half-way; elsewhere the angle is only roughly
    // proportional to k. A k outside 0..1 carries the turn past its ends.
    return glm::normalize(from * (1.0f - k) + to * k);
}

}  // namespace

host::AnimationCurve CoroutineTemplate::LinearCurve() {
    return host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

// Built on the first call and then shared, so callers get a reference that stays valid without
// building a curve each time.
const host::AnimationCurve& LinearInterpolationCurve() {
    static const host::AnimationCurve linear = CoroutineTemplate::LinearCurve();
    return linear;
}

// Has the same end points as LinearCurve, so swapping one for the other changes the pace of a pass
// but not where it begins and ends.
host::AnimationCurve CoroutineTemplate::EaseInOutCurve() {
    return host::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

// The item is returned by value with its routine already started; the caller needs to keep it only
// to stop the routine later.
CoroutineItem CoroutineTemplate::Started(Behaviour& owner, Routine routine) {
    return CoroutineItem(owner, std::move(routine), true);
}

// The item must be owned by a shared_ptr: Then gets the parent pointer for the next link from
// weak_from_this, which would be empty for an item on the stack.
CoroutineTemplate::Chain CoroutineTemplate::Chained(Behaviour& owner, ChainRole role,
                                                    Routine routine) {
    return std::make_shared<CoroutineChainItem>(owner, std::move(routine), role);
}

// --- Interpolation cycle.

Routine CoroutineTemplate::BaseCor(float time, FactorAction action, Callback onEnd,
                                   Settings settings) {
    // An empty action becomes a call that does nothing, so the loop can be run just for its timing
    // and onEnd.
    auto call = [action = std::move(action)](float k) {
        if (action) action(k);
    };
    return InterpolationLoop(time, std::move(call), std::move(onEnd), std::move(settings));
}

Routine CoroutineTemplate::Base(float time, FactorAction action, Callback onEnd,
                                Settings settings) {
    return BaseCor(time, std::move(action), std::move(onEnd), std::move(settings));
}

// InterpolationBetween folds from, to and the action into the one-argument call that the loop
// takes; the colour and vector overloads differ from this one only in the value type.
Routine CoroutineTemplate::Base(float time, float from, float to, ValueAction<float> action,
                                Callback onEnd, Settings settings) {
    return InterpolationLoop(time, InterpolationBetween(from, to, std::move(action)),
                             std::move(onEnd), std::move(settings));
}

Routine CoroutineTemplate::Base(float time, Color from, Color to, ValueAction<Color> action,
                                Callback onEnd, Settings settings) {
    return InterpolationLoop(time, InterpolationBetween(from, to, std::move(action)),
                             std::move(onEnd), std::move(settings));
}

Routine CoroutineTemplate::Base(float time, Vec2 from, Vec2 to, ValueAction<Vec2> action,
                                Callback onEnd, Settings settings) {
    return InterpolationLoop(time, InterpolationBetween(from, to, std::move(action)),
                             std::move(onEnd), std::move(settings));
}

Routine CoroutineTemplate::Base(float time, Vec3 from, Vec3 to, ValueAction<Vec3> action,
                                Callback onEnd, Settings settings) {
    return InterpolationLoop(time, InterpolationBetween(from, to, std::move(action)),
                             std::move(onEnd), std::move(settings));
}

// Rotations need their own blend, so this overload passes NlerpUnclamped instead of using
// InterpolationBetween.
Routine CoroutineTemplate::Base(float time, Quat from, Quat to, ValueAction<Quat> action,
                                Callback onEnd, Settings settings) {
    return BaseCor<Quat>(time, from, to, NlerpUnclamped, std::move(action), std::move(onEnd),
                         std::move(settings));
}

CoroutineItem CoroutineTemplate::LerpCoroutine(Behaviour& owner, float time, FactorAction action,
                                               Callback onEnd, Settings settings) {
    return Started(owner, Base(time, std::move(action), std::move(onEnd), std::move(settings)));
}

CoroutineTemplate::Chain CoroutineTemplate::LerpCoroutine(Behaviour& owner, ChainRole role,
                                                          float time, FactorAction action,
                                                          Callback onEnd, Settings settings) {
    return Chained(owner, role,
                   Base(time, std::move(action), std::move(onEnd), std::move(settings)));
}

// --- Delayed calls.

Routine CoroutineTemplate::WaitAndDo(float time, Callback action) {
    // The parameters are taken by value and live in the coroutine's frame, so the action survives
    // the wait even if the caller passed a temporary. It is called unchecked and must not be
    // empty.
    co_await host::WaitSeconds{time};
    action();
}

CoroutineItem CoroutineTemplate::WaitAndDoCoroutine(Behaviour& owner, float time, Callback action) {
    return Started(owner, WaitAndDo(time, std::move(action)));
}

CoroutineTemplate::Chain CoroutineTemplate::WaitAndDoCoroutine(Behaviour& owner, float time,
                                                               Callback action, ChainRole role) {
    return Chained(owner, role, WaitAndDo(time, std::move(action)));
}

Routine CoroutineTemplate::DoAfterNextFrame(Callback action) {
    // Resumes after a frame wait, so the action does not run in the same call that started the
    // routine.
    co_await host::WaitFrame{};
    action();
}

CoroutineItem CoroutineTemplate::DoAfterNextFrameCoroutine(Behaviour& owner, Callback action) {
    return Started(owner, DoAfterNextFrame(std::move(action)));
}

CoroutineTemplate::Chain CoroutineTemplate::DoAfterNextFrameCoroutine(Behaviour& owner,
                                                                      Callback action,
                                                                      ChainRole role) {
    return Chained(owner, role, DoAfterNextFrame(std::move(action)));
}

// --- Repeated calls.

Routine CoroutineTemplate::Repeat(int repetitions, float interval, IndexAction action,
                                  Callback onEnd) {
    // Waits before each call: 3 repetitions at 0.5 s call the action at about 0.5, 1.0 and 1.5 s
    // with indices 0, 1 and 2, and onEnd follows the last call at once. With zero or fewer
    // repetitions only onEnd runs, without a wait.
    for (int i = 0; i < repetitions; ++i) {
        co_await host::WaitSeconds{interval};
        action(i);
    }
    if (onEnd) onEnd();
}

Routine CoroutineTemplate::Repeat(int repetitions, Vec2 interval, IndexAction action,
                                  Callback onEnd) {
    // Unlike the fixed-interval overload, this one calls first and waits afterwards, so the first
    // call comes at once and onEnd comes one wait after the last call. With a range of 1 to 2 s, 3
    // repetitions end after 3 to 6 s.
    for (int i = 0; i < repetitions; ++i) {
        action(i);
        co_await host::WaitSeconds{host::Random::Range(interval.x, interval.y)};
    }
    if (onEnd) onEnd();
}

// Calls at once with index 0 and then after each wait. It has no end of its own and so takes no
// onEnd; it runs until its routine is stopped.
Routine CoroutineTemplate::Repeat(float interval, IndexAction action) {
    for (int i = 0;; ++i) {
        action(i);
        co_await host::WaitSeconds{interval};
    }
}

Routine CoroutineTemplate::Repeat(Vec2 interval, IndexAction action) {
    for (int i = 0;; ++i) {
        action(i);
        // A new wait is drawn on each pass, with x as the lower and y as the upper bound, so the
        // gaps vary within one run.
        co_await host::WaitSeconds{host::Random::Range(interval.x, interval.y)};
    }
}

CoroutineItem CoroutineTemplate::RepeatCoroutine(Behaviour& owner, int repetitions, float interval,
                                                 IndexAction action, Callback onEnd) {
    return Started(owner, Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}

// The interval's type picks the Repeat overload, and with it the order: a Vec2 calls first, a
// float with a repetition count waits first.
CoroutineItem CoroutineTemplate::RepeatCoroutine(Behaviour& owner, int repetitions, Vec2 interval,
                                                 IndexAction action, Callback onEnd) {
    return Started(owner, Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}

CoroutineItem CoroutineTemplate::RepeatCoroutine(Behaviour& owner, float interval,
                                                 IndexAction action) {
    return Started(owner, Repeat(interval, std::move(action)));
}

CoroutineItem CoroutineTemplate::RepeatCoroutine(Behaviour& owner, Vec2 interval,
                                                 IndexAction action) {
    return Started(owner, Repeat(interval, std::move(action)));
}

CoroutineTemplate::Chain CoroutineTemplate::RepeatCoroutine(Behaviour& owner, ChainRole role,
                                                            int repetitions, float interval,
                                                            IndexAction action, Callback onEnd) {
    return Chained(owner, role, Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}

CoroutineTemplate::Chain CoroutineTemplate::RepeatCoroutine(Behaviour& owner, ChainRole role,
                                                            int repetitions, Vec2 interval,
                                                            IndexAction action, Callback onEnd) {
    return Chained(owner, role, Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}

// An endless repeat never finishes its routine, so a link put after it with Then is not reached;
// use it as the last item of a chain.
CoroutineTemplate::Chain CoroutineTemplate::RepeatCoroutine(Behaviour& owner, ChainRole role,
                                                            float interval, IndexAction action) {
    return Chained(owner, role, Repeat(interval, std::move(action)));
}

CoroutineTemplate::Chain CoroutineTemplate::RepeatCoroutine(Behaviour& owner, ChainRole role,
                                                            Vec2 interval, IndexAction action) {
    return Chained(owner, role, Repeat(interval, std::move(action)));
}

// --- Connectivity.

Routine CoroutineTemplate::CheckInternetConnectionRoutine(std::function<void(bool)> callback,
                                                          int timeout, std::string echoServer) {
    // The probe is polled once per frame rather than waited on, so the game keeps running
    // meanwhile.
    host::ConnectionProbe probe = host::ConnectionProbe::Start(echoServer, timeout);
    while (!probe.IsDone()) co_await host::WaitFrame{};
    // Called once, with true or false, after the probe is done; stopping the routine earlier means
    // no call at all. The callback must not be empty.
    callback(probe.Succeeded());
}

CoroutineItem CoroutineTemplate::CheckInternetConnection(Behaviour& owner,
                                                         std::function<void(bool)> callback,
                                                         int timeout, std::string echoServer) {
    return Started(
        owner, CheckInternetConnectionRoutine(std::move(callback), timeout, std::move(echoServer)));
}

// As a link, the callback runs before the next item starts, so that item can rely on the result
// the callback stored.
CoroutineTemplate::Chain CoroutineTemplate::CheckInternetConnection(
    Behaviour& owner, ChainRole role, std::function<void(bool)> callback, int timeout,
    std::string echoServer) {
    return Chained(
        owner, role,
        CheckInternetConnectionRoutine(std::move(callback), timeout, std::move(echoServer)));
}
