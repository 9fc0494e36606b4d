#include "host/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "host/core/Assert.h"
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
    unsigned startedPass = 0;      // the scheduler's last pass begun when it was last started
    std::size_t runningIndex = 0;  // its place in the scheduler's running list while scheduled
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

/// The passes (bits of 1 << pass: frame, fixed step, end of frame) in which `wait` may end.
std::uint8_t DueIn(RoutineState::Wait wait) {
    using Wait = RoutineState::Wait;
    switch (wait) {
        case Wait::FixedStep:
            return 2;
        case Wait::EndOfFrame:
            return 4;
        case Wait::Child:
            return 7;
        default:
            return 1;
    }
}

void SetWait(RoutineState* state, RoutineState::Wait wait) {
    state->wait = wait;
    if (state->scheduled) state->scheduler->WaitChanged(*state);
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

std::suspend_always Routine::promise_type::final_suspend() noexcept {
    return {};
}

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
    state->startedPass = _passCounter;
    state->runningIndex = _running.size();
    _running.push_back(state);
    _due.push_back(DueIn(state->wait));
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
            if (kept != i) {
                state->runningIndex = kept;
                _due[kept] = _due[i];
                _running[kept] = std::move(state);
            }
            ++kept;
            continue;
        }
        state->scheduled = false;
        stopped.push_back(std::move(state));
    }
    _running.resize(kept);
    _due.resize(kept);
    for (auto& state : stopped) Drop(std::move(state));
    stopped.clear();
    if (stopped.capacity() > _spareStopped.capacity()) _spareStopped = std::move(stopped);
}

void RoutineScheduler::Unschedule(RoutineState& state) {
    if (!state.scheduled) return;
    state.scheduled = false;
    std::size_t index = state.runningIndex;
    HOST_ASSERT(index < _running.size() && _running[index].get() == &state,
                "a running routine knows its place");
    std::shared_ptr<RoutineState> taken = std::move(_running[index]);
    _running.erase(_running.begin() + static_cast<std::ptrdiff_t>(index));
    _due.erase(_due.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < _running.size(); ++i) _running[i]->runningIndex = i;
    Drop(std::move(taken));
}

void RoutineScheduler::WaitChanged(RoutineState& state) {
    _due[state.runningIndex] = DueIn(state.wait);
}

void RoutineScheduler::Drop(std::shared_ptr<RoutineState> state) {
    // Running since before the outermost walk began, it is in that walk.  Otherwise the pass
    // does not walk it: it goes now, unless something else holds it.
    if (_walkDepth > 1 || (_walkDepth == 1 && state->startedPass < _walkMark))
        _kept.push_back(std::move(state));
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
        // Inside another pass (a routine that runs a frame): a walk of its own.
        std::vector<RoutineState*> walk;
        for (const auto& state : _running) walk.push_back(state.get());
        std::vector<std::uint8_t> due = _due;
        ++_walkDepth;
        Walk(walk, due, pass, passMark);
        --_walkDepth;
        return;
    }
    _walk.clear();
    for (const auto& state : _running) _walk.push_back(state.get());
    _walkDue.assign(_due.begin(), _due.end());
    _walkMark = passMark;
    _walkDepth = 1;
    Walk(_walk, _walkDue, pass, passMark);
    _walkDepth = 0;
    _walkMark = 0;
    // In the walk's order, as a copy of the list would be let go of.  Moved out first: what a
    // routine's frame holds may start or stop routines as it goes.
    std::vector<std::shared_ptr<RoutineState>> kept = std::move(_kept);
    // By their places in the walk, in place: a handful at most, and no buffer to take.
    auto place = [this](const std::shared_ptr<RoutineState>& state) {
        return std::find(_walk.begin(), _walk.end(), state.get()) - _walk.begin();
    };
    for (std::size_t i = 1; i < kept.size(); ++i)
        for (std::size_t j = i; j > 0 && place(kept[j]) < place(kept[j - 1]); --j)
            std::swap(kept[j], kept[j - 1]);
    kept.clear();
    if (_kept.capacity() < kept.capacity()) _kept = std::move(kept);
}

void RoutineScheduler::Walk(const std::vector<RoutineState*>& walk,
                            const std::vector<std::uint8_t>& due, Pass pass, unsigned passMark) {
    // Every owner is looked at once after a behaviour was destroyed (and for the rest of this
    // walk if one is destroyed during it); else only the routines that may be due.
    bool allOwners = _ownersMayBeGone;
    if (_walkDepth == 1) _ownersMayBeGone = false;
    const std::uint8_t bit = Bit(pass);
    for (std::size_t i = 0; i < walk.size(); ++i) {
        if (!(due[i] & bit) && !allOwners && !_ownersMayBeGone) continue;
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
        case Wait::Seconds:
            // Never in the frame of the wait itself, even for 0 seconds or a wait begun before
            // this frame's routine pass (inside OnUpdate, say).
            return pass == Pass::Frame && clock.frameCount > state.suspendFrame &&
                   clock.time >= state.wakeTime - WaitTolerance;
        case Wait::FixedStep:
            return pass == Pass::FixedStep;
        case Wait::EndOfFrame:
            return pass == Pass::EndOfFrame;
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
    if (state.scheduled) WaitChanged(state);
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
