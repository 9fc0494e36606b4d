/*
 * Keeps the process-wide vibration state: a switch, a function that plays requests and a bounded
 * record. The switch is not read when a vibration is requested, so callers test it first.
 */
#include "host/services/Haptics.h"

#include <string>

#include "host/core/Log.h"

namespace host {

namespace {
bool enabled = true;
Haptics::Device device;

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

void Haptics::SetDevice(Device playing) {
    device = std::move(playing);
}

void Haptics::Vibrate(std::int64_t milliseconds) {
    std::vector<std::int64_t>& requests = Store();
    // The oldest goes first: with 256 kept, request 257 drops request 1.
    if (requests.size() == MaxKeptRequests) requests.erase(requests.begin());
    requests.push_back(milliseconds);
    if (Log::Heard(LogLevel::Debug))  // a vibration in play builds no line nobody reads
        Log::Debug("Haptics: vibrate " + std::to_string(milliseconds) + " ms");
    // An empty std::function throws when called.
    if (device) device(milliseconds);
}

const std::vector<std::int64_t>& Haptics::Requests() {
    return Store();
}

void Haptics::ClearRequests() {
    Store().clear();
}

}  // namespace host
