#include "host/services/Haptics.h"

#include <string>

#include "host/core/Log.h"

namespace host {

namespace {
bool enabled = true;

std::vector<std::int64_t>& Store() {
    static std::vector<std::int64_t> requests;
    return requests;
}
}  // namespace

bool Haptics::Enabled() {
    return enabled;
}

void Haptics::SetEnabled(bool on) {
    enabled = on;
}

void Haptics::Vibrate(std::int64_t milliseconds) {
    Store().push_back(milliseconds);
    Log::Info("Haptics: vibrate " + std::to_string(milliseconds) + " ms");
}

const std::vector<std::int64_t>& Haptics::Requests() {
    return Store();
}

void Haptics::ClearRequests() {
    Store().clear();
}

}  // namespace host
