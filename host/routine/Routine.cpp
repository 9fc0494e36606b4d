/*
 * Turns coroutines into routines that a scheduler resumes in passes. Each co_await goes through an
 * await_transform overload, which records in the shared RoutineState what the routine waits for;
 * RunPass later asks IsDue, and Resume continues the coroutine up to its next wait or its end.
 * Finish then passes control straight to the routines waiting for the one that ended. The state
 * owns the coroutine frame while the promise refers back only weakly, so the two do not keep each
 * other alive.
 */
#include "host/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "host/core/Log.h"
#include "host/routine/AsyncOperation.h"
#include "host/scene/World.h"

namespace host {

struct RoutineState {
    enum class Wait { None, Frame, Seconds, FixedStep, EndOfFrame, Until, While, Child, Operation };

    Routine::Handle handle;
    Ref<Behaviour> owner;
    RoutineScheduler* scheduler = nullptr;
    World* world = nullptr;
    bool scheduled = false;
    bool done = false;
    Wait wait = Wait::None;
    double wakeTime = 0.0;  // scaled seconds since the world started
    int suspendFrame = 0;
    // Mark of the pass that was current when the wait was set; RunPass skips the routine if it
    // equals its own mark. Passes count from 1, so 0 stands for no pass.
    unsigned suspendPass = 0;
    std::function<bool()> condition;
    // Held strongly, so a child that nothing else refers to lives until this wait is over; the
    // child's waiters are weak, which avoids a cycle.
    std::shared_ptr<RoutineState> child;
    std::optional<AsyncOperation> operation;  // set by a wait for one (a new one allocates)
    std::vector<std::weak_ptr<RoutineState>, PoolAllocator<std::weak_ptr<RoutineState>>> waiters;

    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

namespace {

// A wait of seconds ends in the first frame whose clock has reached its end within this much:
// frame lengths summed in double precision may land a rounding error short of the mark.
constexpr double WaitTolerance = 1e-6;

void SetWait(const std::weak_ptr<RoutineState>& weak, RoutineState::Wait wait) {
    auto state = weak.lock();
    if (!state) return;
    state->wait = wait;
    state->suspendPass = state->world ? state->world->Routines().CurrentPass() : 0;
    state->suspendFrame = state->world ? state->world->GetClock().frameCount : 0;
}

}  // namespace

Routine Routine::promise_type::get_return_object() {
    auto shared = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
    shared->handle = Handle::from_promise(*this);
    state = shared;
    return Routine(shared);
}

// Suspending at the end keeps the frame alive, so Resume can still ask handle.done() and
// ~RoutineState can destroy it; otherwise the frame would free itself.
std::suspend_always Routine::promise_type::final_suspend() noexcept {
    return {};
}

// Rethrows the current exception to read its message, logs it and returns, so the coroutine
// reaches its final suspend, counts as done and lets its waiters continue.
void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    auto shared = state.lock();
    const Node* context = shared && shared->owner ? &shared->owner->GetNode() : nullptr;
    Log::Error(what, context);
}

std::suspend_always Routine::promise_type::await_transform(WaitFrame) {
    SetWait(state, RoutineState::Wait::Frame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
    SetWait(state, RoutineState::Wait::Seconds);
    // The end is an absolute time: a wait of 0.5 begun at 2.0 stores 2.5.
    if (auto shared = state.lock())
        shared->wakeTime = shared->world->GetClock().time + wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitFixedStep) {
    SetWait(state, RoutineState::Wait::FixedStep);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitEndOfFrame) {
    SetWait(state, RoutineState::Wait::EndOfFrame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
    SetWait(state, RoutineState::Wait::Until);
    if (auto shared = state.lock()) shared->condition = std::move(wait.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile wait) {
    SetWait(state, RoutineState::Wait::While);
    if (auto shared = state.lock()) shared->condition = std::move(wait.condition);
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    auto self = state.lock();
    if (!child._state || !self) return {true};
    if (!child._state->scheduled && !child._state->done) {
        Behaviour* owner = self->owner.Get();
        if (!owner) return {true};
        self->scheduler->Start(*owner, child);
    }
    // Start runs the child to its first wait, which may already be its end; the parent then
    // carries on without suspending instead of waiting for a later pass.
    if (child._state->done) return {true};
    SetWait(state, RoutineState::Wait::Child);
    self->child = child._state;
    child._state->waiters.push_back(self);
    return {false};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(
    const AsyncOperation& operation) {
    if (operation.IsDone()) return {true};
    SetWait(state, RoutineState::Wait::Operation);
    if (auto shared = state.lock()) shared->operation = operation;
    return {false};
}

bool Routine::IsDone() const {
    return _state && _state->done;
}
bool Routine::IsRunning() const {
    return _state && _state->scheduled && !_state->done;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : _running) state->scheduled = false;
}

Routine RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto state = routine._state;
    if (!state || state->done || state->scheduled) return routine;
    if (!owner.GetNode().ActiveInHierarchy()) {
        Log::Warning("A routine cannot start on the inactive node '" + owner.GetNode().name + "'",
                     &owner.GetNode());
        return routine;
    }
    state->owner = &owner;
    state->scheduler = this;
    state->world = &_world;
    state->scheduled = true;
    // Listed before it runs, so that Finish can take it off again if it ends at once. Resume drops
    // the old wait: a routine stopped halfway through 5 seconds goes on immediately.
    _running.push_back(state);
    Resume(state);
    return routine;
}

void RoutineScheduler::Stop(const Routine& routine) {
    if (routine._state) Unschedule(routine._state);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    // In place, keeping the others' order: stopping runs no routine code, so nothing else
    // changes the list meanwhile (and no copy of it is made).
    std::erase_if(_running, [&owner](const std::shared_ptr<RoutineState>& state) {
        // Routines whose owner no longer exists are removed too, not just those of this owner.
        if (state->owner.Get() != &owner && state->owner) return false;
        state->scheduled = false;
        return true;
    });
}

void RoutineScheduler::Unschedule(const std::shared_ptr<RoutineState>& state) {
    if (!state->scheduled) return;
    state->scheduled = false;
    _running.erase(std::remove(_running.begin(), _running.end(), state), _running.end());
}

void RoutineScheduler::ResumeFrame() {
    RunPass(Pass::Frame);
}
void RoutineScheduler::ResumeFixedStep() {
    RunPass(Pass::FixedStep);
}
void RoutineScheduler::ResumeEndOfFrame() {
    RunPass(Pass::EndOfFrame);
}

void RoutineScheduler::RunPass(Pass pass) {
    _currentPass = ++_passCounter;
    unsigned passMark = _currentPass;
    // Resumed routines may start or stop others, which changes _running, so the pass goes over a
    // snapshot and checks the flags of each entry when its turn comes.
    auto snapshot = _snapshot.Of(_running);
    for (auto& state : snapshot) {
        // Finish may already have resumed this routine earlier in the pass, when its child ended,
        // and it may have set a new wait; the mark keeps it from being resumed twice.
        if (!state->scheduled || state->done || state->suspendPass == passMark) continue;
        if (!state->owner) {
            Unschedule(state);
            continue;
        }
        if (IsDue(*state, pass)) Resume(state);
        _currentPass = passMark;
    }
}

bool RoutineScheduler::IsDue(RoutineState& state, Pass pass) const {
    using Wait = RoutineState::Wait;
    const Clock& clock = _world.GetClock();
    switch (state.wait) {
        case Wait::None:
            return pass == Pass::Frame;
        case Wait::Frame:
            return pass == Pass::Frame && clock.frameCount > state.suspendFrame;
        // With an end at 2.5, a clock at 2.4999995 is accepted, as the limit is 2.499999.
        case Wait::Seconds:
            // Never in the frame of the wait itself, even for 0 seconds or a wait begun before
            // this frame's routine pass (inside OnUpdate, say).
            return pass == Pass::Frame && clock.frameCount > state.suspendFrame &&
                   clock.time >= state.wakeTime - WaitTolerance;
        case Wait::FixedStep:
            return pass == Pass::FixedStep;
        case Wait::EndOfFrame:
            return pass == Pass::EndOfFrame;
        // There is no frame check here, so a condition wait begun before this frame's pass can end
        // in the same frame. An empty condition never ends WaitUntil but ends WaitWhile in the
        // next frame pass.
        case Wait::Until:
            return pass == Pass::Frame && state.condition && state.condition();
        case Wait::While:
            return pass == Pass::Frame && !(state.condition && state.condition());
        case Wait::Child:
            return !state.child || state.child->done;
        case Wait::Operation:
            return pass == Pass::Frame && state.operation && state.operation->IsDone();
    }
    return false;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    state->wait = RoutineState::Wait::None;
    state->child.reset();
    state->condition = nullptr;
    unsigned outer = _currentPass;
    state->handle.resume();
    _currentPass = outer;
    if (state->handle.done()) Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    state->done = true;
    Unschedule(state);
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    for (auto& weak : waiters) {
        auto waiter = weak.lock();
        // The waiter may have been stopped, or restarted and be waiting for something else by now;
        // only one still waiting for this child goes on, without waiting for another pass.
        if (waiter && waiter->scheduled && waiter->wait == RoutineState::Wait::Child &&
            waiter->child == state)
            Resume(waiter);
    }
}

}  // namespace host
