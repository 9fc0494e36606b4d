#pragma once
// Resumable routines on C++20 coroutines, run by an owner behaviour:
//
//   Routine Blink(Node* n) {
//       for (;;) { n->SetActive(!n->ActiveSelf()); co_await WaitSeconds{0.5f}; }
//   }
//   StartRoutine(Blink(node));
//
// Waits: WaitFrame (next frame), WaitSeconds (scaled time; ends in the first frame whose clock
// has reached the end, and never in the frame it began, so 0 seconds is one frame), WaitFixedStep
// (after the next physics step), WaitEndOfFrame, WaitUntil / WaitWhile (checked every frame),
// another Routine (started on the same owner if it is not running yet, then waited for), an
// AsyncOperation. A routine runs to its first wait as soon as it is started.  Stopping a routine
// keeps its place: starting the same Routine again resumes it there.  Do not make a capturing
// lambda a routine.  A routine's frame and state come from the RecyclingPool, so starting one in
// a frame of play takes nothing from the heap once the pool holds blocks of its size.
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "host/routine/RecyclingPool.h"
#include "host/scene/Object.h"

namespace host {

class Behaviour;
class World;
class AsyncOperation;
struct RoutineState;

struct WaitFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitFixedStep {};
struct WaitEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;

    /// Finished (ran to its end, or failed).
    bool IsDone() const;
    /// Started and not stopped or finished.
    bool IsRunning() const;
    bool IsValid() const { return _state != nullptr; }
    bool operator==(const Routine& other) const { return _state == other._state; }

    struct promise_type {
        std::weak_ptr<RoutineState> state;
        // The same state: it owns this frame, and whoever resumes the frame holds the state.
        RoutineState* self = nullptr;

        static void* operator new(std::size_t bytes) { return RecyclingPool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            RecyclingPool::Free(frame, bytes);
        }

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitFrame);
        std::suspend_always await_transform(WaitSeconds wait);
        std::suspend_always await_transform(WaitFixedStep);
        std::suspend_always await_transform(WaitEndOfFrame);
        std::suspend_always await_transform(WaitUntil wait);
        std::suspend_always await_transform(WaitWhile wait);
        struct ChildAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
        ChildAwaiter await_transform(const AsyncOperation& operation);
    };

private:
    friend class RoutineScheduler;
    explicit Routine(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}
    std::shared_ptr<RoutineState> _state;
};

/// Runs the routines of one world.  The frame loop calls the Resume... passes.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : _world(world) {}
    ~RoutineScheduler();

    /// Starts (or resumes a stopped) routine on `owner`; runs it to its first wait.
    Routine Start(Behaviour& owner, Routine routine);
    void Stop(const Routine& routine);
    void StopAll(const Behaviour& owner);

    void ResumeFrame();      ///< frame, seconds, until/while
    void ResumeFixedStep();  ///< after a physics step
    void ResumeEndOfFrame();
    std::size_t RunningCount() const { return _running.size(); }
    /// The pass resuming routines now; a wait set during it is due from the next one.
    unsigned CurrentPass() const { return _currentPass; }

private:
    enum class Pass { Frame, FixedStep, EndOfFrame };
    void RunPass(Pass pass);
    /// Resumes the due routines of `walk`, which stay alive through the pass.
    void Walk(const std::vector<RoutineState*>& walk, Pass pass, unsigned passMark);
    bool IsDue(RoutineState& state, Pass pass) const;
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Unschedule(RoutineState& state);
    /// Takes a routine off the running list: kept until the pass ends if the pass may still
    /// look at it, else let go of at once.
    void Drop(std::shared_ptr<RoutineState> state);

    World& _world;
    std::vector<std::shared_ptr<RoutineState>> _running;
    // A pass walks plain pointers to the routines running as it began.  One that leaves the
    // list during the pass is kept alive in `_kept` (at its place in the walk) until the pass
    // ends, when they are let go of in the walk's order.  A pass begun inside another walks a
    // copy of its own, and everything taken off the list meanwhile is kept to the outer end.
    std::vector<RoutineState*> _walk;
    std::vector<std::shared_ptr<RoutineState>> _kept;
    std::vector<std::shared_ptr<RoutineState>> _spareStopped;  // StopAll's memory between calls
    unsigned _walkMark = 0;                                    // the outermost pass under way, or 0
    int _walkDepth = 0;
    unsigned _currentPass = 0;
    unsigned _passCounter = 0;
};

}  // namespace host
