/*
 * Builds a set of interpolation options, storing the values as given, with no range checks, and
 * moving the curve in.
 */
#include "game/support/CoroutineSettings.h"

CoroutineSettings::CoroutineSettings(bool invokeOnceBeforeDelay, float delay, bool pingPong,
                                     bool repeat, float interval, host::AnimationCurve curve)
    : invokeOnceBeforeDelay(invokeOnceBeforeDelay),
      delay(delay),
      pingPong(pingPong),
      repeat(repeat),
      interval(interval),
      curve(std::move(curve)) {}
