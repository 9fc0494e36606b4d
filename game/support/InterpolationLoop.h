#pragma once
// The interpolation cycle behind CoroutineTemplate's timed operations, over any callable of the
// factor.  The built-in moves, scales, rotations and fades keep their closures in the routine's
// own frame (which comes from the routine pool) rather than in std::function objects, which take
// memory from the heap whenever a closure is larger than a couple of pointers: an effect started
// in a frame of play then allocates nothing.
//
//   InterpolationLoop(time, [=](float k) { node->SetLocalScale(from + (to - from) * k); },
//                     std::move(onEnd), std::move(settings));
#include <utility>

#include "game/support/CoroutineSettings.h"
#include "game/support/CoroutineTemplate.h"
#include "host/math/AnimationCurve.h"
#include "host/routine/Routine.h"
#include "host/scene/Time.h"

/// The straight line from (0, 0) to (1, 1), made once: the curve of settings without one.
const host::AnimationCurve& LinearInterpolationCurve();

/// Calls action(curve(progress)) every frame for `time` seconds of scaled time (after the
/// settings' delay; back again for ping-pong; cycle after cycle when repeating), then onEnd.
/// The parameters are the routine's own copies, kept in its frame.  Static: clang 14 fails on a
/// coroutine template instantiated in a shared section ("cannot represent a difference across
/// sections" in the debug sanitizer build), so each file that uses it keeps its own copy.
template <class Action>
static host::Routine InterpolationLoop(float time, Action action, CoroutineTemplate::Callback onEnd,
                                       CoroutineSettings settings) {
    const host::AnimationCurve& curve =
        settings.curve.Empty() ? LinearInterpolationCurve() : settings.curve;
    auto call = [&](float progress) { action(curve.Evaluate(progress)); };
    if (settings.delay > 0.0f) {
        if (settings.invokeOnceBeforeDelay) call(0.0f);
        co_await host::WaitSeconds{settings.delay};
    }
    do {
        for (float t = 0.0f; t < time; t += host::Time::DeltaTime()) {
            call(t / time);
            co_await host::WaitFrame{};
        }
        if (settings.pingPong) {
            for (float t = time; t > 0.0f; t -= host::Time::DeltaTime()) {
                call(t / time);
                co_await host::WaitFrame{};
            }
            call(0.0f);
        } else {
            call(1.0f);
        }
        if (onEnd) onEnd();
        // Waited even for an interval of 0, so a chained successor starts a frame later.
        co_await host::WaitSeconds{settings.interval};
    } while (settings.repeat);
}

/// A factor action writing from + (to − from)·k through `write`.
template <class T, class Write>
auto InterpolationBetween(T from, T to, Write write) {
    return [from, to, write = std::move(write)](float k) { write(from + (to - from) * k); };
}
