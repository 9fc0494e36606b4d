/*
 * Turns social calls into analytics events and keeps one flag, shared by all callers, that Init
 * sets.
 */
#include "host/services/SocialSdk.h"

#include "host/services/AnalyticsSink.h"

namespace host {

namespace {
bool initialized = false;
}

bool SocialSdk::IsInitialized() {
    return initialized;
}

void SocialSdk::Init(const std::function<void()>& onInitialized) {
    // A repeated Init records nothing more, yet its callback still runs before Init returns.
    if (!initialized) AnalyticsSink::Current().Record({{"kind", "social"}, {"event", "init"}});
    initialized = true;
    if (onInitialized) onInitialized();
}

void SocialSdk::ActivateApp() {
    AnalyticsSink::Current().Record({{"kind", "social"}, {"event", "activate"}});
}

}  // namespace host
