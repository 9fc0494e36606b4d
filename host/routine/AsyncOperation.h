#pragma once
// A piece of work the host finishes on a later frame (loading or unloading a scene).
// Routines can co_await it.
#include <functional>
#include <memory>
#include <vector>

namespace host {

class AsyncOperation {
public:
    AsyncOperation() : _state(std::make_shared<State>()) {}

    bool IsDone() const { return _state->done; }
    /// Marks the operation finished and runs its completion callbacks.
    void Complete() const;
    /// Runs `callback` when the operation completes (at once if it already has).
    void OnCompleted(std::function<void()> callback) const;

private:
    struct State {
        bool done = false;
        std::vector<std::function<void()>> callbacks;
    };
    std::shared_ptr<State> _state;
};

}  // namespace host
