/*
 * Keeps the debug entries in one process-wide store, created on first use, and mirrors each added
 * entry to the log.
 */
#include "host/services/DebugLogWindow.h"

#include "host/core/Log.h"

namespace host {

namespace {
struct Window {
    std::deque<DebugLogEntry> entries;
    std::size_t added = 0;
};

Window& Store() {
    static Window window;
    return window;
}
}  // namespace

void DebugLogWindow::AddEntry(const std::string& key, const std::string& value,
                              const std::string& category, DebugLogColor color) {
    Window& window = Store();
    window.entries.push_back({key, value, category, color});
    // Each call adds one entry, so dropping one is enough: at 201 the oldest goes and 200 remain.
    if (window.entries.size() > MaxEntries) window.entries.pop_front();
    ++window.added;
    Log::Info("[" + category + "] " + key + (value.empty() ? "" : ": " + value));
}

const std::deque<DebugLogEntry>& DebugLogWindow::Entries() {
    return Store().entries;
}

std::size_t DebugLogWindow::AddedCount() {
    return Store().added;
}

void DebugLogWindow::Clear() {
    Store().entries.clear();
    Store().added = 0;
}

}  // namespace host
