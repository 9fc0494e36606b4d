#pragma once
// The library of timed operations built on routines.
#include <functional>

#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"

class CoroutineTemplate {
public:
    /// Routine: waits one frame, then calls `action`.
    static host::Routine DoAfterNextFrame(std::function<void()> action);
    /// Starts DoAfterNextFrame on `owner`.
    static host::Routine DoAfterNextFrameCoroutine(host::Behaviour& owner, std::function<void()> action);
};
