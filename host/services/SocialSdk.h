#pragma once
// The social SDK layer: initialised once with a completion callback, then told that the
// application was activated.  Both are recorded as "social" events by the analytics sink.
#include <functional>

namespace host {

class SocialSdk {
public:
    static bool IsInitialized();
    /// Initialises the SDK and runs `onInitialized` once it is ready.
    static void Init(const std::function<void()>& onInitialized);
    /// Reports that the application was activated (brought to the front).
    static void ActivateApp();
};

}  // namespace host
