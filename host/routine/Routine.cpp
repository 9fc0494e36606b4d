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
    unsigned suspendPass = 0;
    unsigned walkMark = 0;      // the outermost pass that walks it (RoutineScheduler::_walkMark)
    std::size_t walkIndex = 0;  // its place in that walk
    std::function<bool()> condition;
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

void SetWait(RoutineState* state, RoutineState::Wait wait) {
    state->wait = wait;
    state->suspendPass = state->world ? state->world->Routines().CurrentPass() : 0;
    state->suspendFrame = state->world ? state->world->GetClock().frameCount : 0;
}

}  // namespace

Routine Routine::promise_type::get_return_object() {
    auto shared = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
    shared->handle = Handle::from_promise(*this);
    state = shared;
    self = shared.get();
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
    SetWait(self, RoutineState::Wait::Frame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
    SetWait(self, RoutineState::Wait::Seconds);
    self->wakeTime = self->world->GetClock().time + wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitFixedStep) {
    SetWait(self, RoutineState::Wait::FixedStep);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitEndOfFrame) {
    SetWait(self, RoutineState::Wait::EndOfFrame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
    SetWait(self, RoutineState::Wait::Until);
    self->condition = std::move(wait.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile wait) {
    SetWait(self, RoutineState::Wait::While);
    self->condition = std::move(wait.condition);
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    auto shared = state.lock();
    if (!child._state || !shared) return {true};
    if (!child._state->scheduled && !child._state->done) {
        Behaviour* owner = shared->owner.Get();
        if (!owner) return {true};
        shared->scheduler->Start(*owner, child);
    }
    if (child._state->done) return {true};
    SetWait(self, RoutineState::Wait::Child);
    shared->child = child._state;
    child._state->waiters.push_back(shared);
    return {false};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(
    const AsyncOperation& operation) {
    if (operation.IsDone()) return {true};
    SetWait(self, RoutineState::Wait::Operation);
    self->operation = operation;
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
    _running.push_back(state);
    Resume(*state);
    return routine;
}

void RoutineScheduler::Stop(const Routine& routine) {
    if (routine._state) Unschedule(*routine._state);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    // In place, keeping the others' order.  The stopped are let go of once the list is whole
    // again: a routine's frame may end with it, and what the frame held may stop routines.
    std::vector<std::shared_ptr<RoutineState>> stopped = std::move(_spareStopped);
    stopped.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _running.size(); ++i) {
        std::shared_ptr<RoutineState>& state = _running[i];
        if (state->owner.Get() != &owner && state->owner) {
            if (kept != i) _running[kept] = std::move(state);
            ++kept;
            continue;
        }
        state->scheduled = false;
        stopped.push_back(std::move(state));
    }
    _running.resize(kept);
    for (auto& state : stopped) Drop(std::move(state));
    stopped.clear();
    if (stopped.capacity() > _spareStopped.capacity()) _spareStopped = std::move(stopped);
}

void RoutineScheduler::Unschedule(RoutineState& state) {
    if (!state.scheduled) return;
    state.scheduled = false;
    auto it = std::find_if(_running.begin(), _running.end(),
                           [&state](const auto& running) { return running.get() == &state; });
    if (it == _running.end()) return;
    std::shared_ptr<RoutineState> taken = std::move(*it);
    _running.erase(it);
    Drop(std::move(taken));
}

void RoutineScheduler::Drop(std::shared_ptr<RoutineState> state) {
    if (_walkDepth > 1) {
        _kept.push_back(std::move(state));
    } else if (_walkDepth == 1 && state->walkMark == _walkMark) {
        _kept[state->walkIndex] = std::move(state);
    }
    // Otherwise the pass does not walk it: it goes now, unless something else holds it.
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
    if (_walkDepth > 0) {
        // Inside another pass (a routine that runs a frame): a walk of its own, unmarked.
        std::vector<RoutineState*> walk;
        for (const auto& state : _running) walk.push_back(state.get());
        ++_walkDepth;
        Walk(walk, pass, passMark);
        --_walkDepth;
        return;
    }
    _walk.clear();
    _kept.resize(_running.size());
    for (std::size_t i = 0; i < _running.size(); ++i) {
        RoutineState* state = _running[i].get();
        state->walkMark = passMark;
        state->walkIndex = i;
        _walk.push_back(state);
    }
    _walkMark = passMark;
    _walkDepth = 1;
    Walk(_walk, pass, passMark);
    _walkDepth = 0;
    _walkMark = 0;
    // In the walk's order, as a copy of the list would be let go of.  Moved out first: what a
    // routine's frame holds may start or stop routines as it goes.
    std::vector<std::shared_ptr<RoutineState>> kept = std::move(_kept);
    kept.clear();
    if (_kept.capacity() < kept.capacity()) _kept = std::move(kept);
}

void RoutineScheduler::Walk(const std::vector<RoutineState*>& walk, Pass pass, unsigned passMark) {
    // By index and by value: the walk's list does not change while it is walked.
    for (std::size_t i = 0; i < walk.size(); ++i) {
        RoutineState& state = *walk[i];
        if (!state.scheduled || state.done || state.suspendPass == passMark) continue;
        if (!state.owner) {
            Unschedule(state);
            continue;
        }
        if (IsDue(state, pass)) Resume(state);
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

void RoutineScheduler::Resume(RoutineState& state) {
    state.wait = RoutineState::Wait::None;
    state.child.reset();
    state.condition = nullptr;
    unsigned outer = _currentPass;
    state.handle.resume();
    _currentPass = outer;
    if (state.handle.done()) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.done = true;
    Unschedule(state);
    auto waiters = std::move(state.waiters);
    state.waiters.clear();
    for (auto& weak : waiters) {
        auto waiter = weak.lock();
        if (waiter && waiter->scheduled && waiter->wait == RoutineState::Wait::Child &&
            waiter->child.get() == &state)
            Resume(*waiter);
    }
}

}  // namespace host
