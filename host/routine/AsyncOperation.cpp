/*
 * Completes an operation once for all copies that share its state, running each callback at that
 * moment or, if it is registered later, at once.
 */
#include "host/routine/AsyncOperation.h"

namespace host {

void AsyncOperation::Complete() const {
    if (_state->done) return;
    _state->done = true;
    auto callbacks = std::move(_state->callbacks);
    _state->callbacks.clear();
    for (auto& callback : callbacks) callback();
}

void AsyncOperation::OnCompleted(std::function<void()> callback) const {
    if (_state->done)
        callback();
    else
        _state->callbacks.push_back(std::move(callback));
}

}  // namespace host
