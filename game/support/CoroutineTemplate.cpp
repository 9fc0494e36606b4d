#include "support/CoroutineTemplate.h"

host::Routine CoroutineTemplate::DoAfterNextFrame(std::function<void()> action) {
    co_await host::WaitFrame{};
    action();
}

host::Routine CoroutineTemplate::DoAfterNextFrameCoroutine(host::Behaviour& owner, std::function<void()> action) {
    return owner.StartRoutine(DoAfterNextFrame(std::move(action)));
}
