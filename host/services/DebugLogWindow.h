#pragma once
// The debug log window: entries (key, value, category, colour) kept for an in-game overlay,
// each also written to the debug log as "[category] key: value".  The window keeps only the
// last MaxEntries entries, so a long run does not grow it.
#include <cstddef>
#include <deque>
#include <string>

namespace host {

enum class DebugLogColor { White, Green, Yellow, Red };

struct DebugLogEntry {
    std::string key;
    std::string value;
    std::string category;
    DebugLogColor color = DebugLogColor::White;
};

class DebugLogWindow {
public:
    static constexpr std::size_t MaxEntries = 200;

    static void AddEntry(const std::string& key, const std::string& value,
                         const std::string& category, DebugLogColor color);
    /// The last MaxEntries entries added in this run, oldest first.
    static const std::deque<DebugLogEntry>& Entries();
    /// Entries added since the start or the last Clear, those dropped from the window included.
    static std::size_t AddedCount();
    static void Clear();
};

}  // namespace host
