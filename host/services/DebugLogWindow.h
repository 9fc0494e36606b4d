#pragma once
// The debug log window: entries (key, value, category, colour) kept for an in-game overlay,
// each also written to the debug log as "[category] key: value".
#include <string>
#include <vector>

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
    static void AddEntry(const std::string& key, const std::string& value,
                         const std::string& category, DebugLogColor color);
    /// Every entry added in this run, oldest first.
    static const std::vector<DebugLogEntry>& Entries();
    static void Clear();
};

}  // namespace host
