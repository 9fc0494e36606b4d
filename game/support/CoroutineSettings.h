#pragma once
// Options of an interpolation run by CoroutineTemplate (reached as CoroutineTemplate::Settings).
#include "host/content/AnimationCurveCodec.h"
#include "host/math/AnimationCurve.h"

struct CoroutineSettings {
    bool invokeOnceBeforeDelay = false;  ///< with a positive delay, call once with curve(0) first
    float delay = 0.0f;                  ///< seconds before the first pass
    bool pingPong = false;               ///< run back to the start value after the forward pass
    bool repeat = false;                 ///< start a new cycle after each interval, without end
    float interval = 0.0f;  ///< seconds waited after each cycle, also when not repeating
    /// progress 0..1 → factor; empty stands for the straight line from (0, 0) to (1, 1), and is
    /// kept empty so that settings made for each call take no memory
    host::AnimationCurve curve;

    /// The fields in order.
    explicit CoroutineSettings(bool invokeOnceBeforeDelay = false, float delay = 0.0f,
                               bool pingPong = false, bool repeat = false, float interval = 0.0f,
                               host::AnimationCurve curve = {});

    template <class B>
    static void Reflect(B& t) {
        t.Field("invokeOnceBeforeDelay", &CoroutineSettings::invokeOnceBeforeDelay)
            .Field("delay", &CoroutineSettings::delay)
            .Field("pingPong", &CoroutineSettings::pingPong)
            .Field("repeat", &CoroutineSettings::repeat)
            .Field("interval", &CoroutineSettings::interval)
            .Field("curve", &CoroutineSettings::curve);
    }
};
