#include "host/services/DebugLogWindow.h"

#include "host/core/Log.h"

namespace host {

namespace {
std::vector<DebugLogEntry>& Store() {
    static std::vector<DebugLogEntry> entries;
    return entries;
}
}  // namespace

void DebugLogWindow::AddEntry(const std::string& key, const std::string& value,
                              const std::string& category, DebugLogColor color) {
    Store().push_back({key, value, category, color});
    Log::Info("[" + category + "] " + key + (value.empty() ? "" : ": " + value));
}

const std::vector<DebugLogEntry>& DebugLogWindow::Entries() {
    return Store();
}

void DebugLogWindow::Clear() {
    Store().clear();
}

}  // namespace host
