/*
 * Collects log lines through a sink registered for the life of the pass and draws the latest ones
 * as shadowed text. Add filters, colours and stores each line even while the overlay is hidden, so
 * switching it on shows what was logged before. Draw only reads the stored lines.
 */
#include "host/render/LogOverlayPass.h"

#include "host/services/DebugLogWindow.h"

namespace host {
namespace {

Color LevelColor(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return {0.7f, 0.7f, 0.7f, 1.0f};
        case LogLevel::Info:
            return {1.0f, 1.0f, 1.0f, 1.0f};
        case LogLevel::Warning:
            return {1.0f, 0.85f, 0.3f, 1.0f};
        case LogLevel::Error:
            return {1.0f, 0.4f, 0.35f, 1.0f};
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

Color EntryColor(DebugLogColor color) {
    switch (color) {
        case DebugLogColor::White:
            return {1.0f, 1.0f, 1.0f, 1.0f};
        case DebugLogColor::Green:
            return {0.45f, 1.0f, 0.45f, 1.0f};
        case DebugLogColor::Yellow:
            return {1.0f, 0.85f, 0.3f, 1.0f};
        case DebugLogColor::Red:
            return {1.0f, 0.4f, 0.35f, 1.0f};
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

/// Whether a log line is the echo of the debug log window's newest entry.
const DebugLogEntry* WindowEntryOf(const LogEntry& entry) {
    // Only the newest entry is compared, so it must already be in the window's list when its echo
    // reaches the log.
    const auto& entries = DebugLogWindow::Entries();
    if (entries.empty() || entry.level != LogLevel::Info) return nullptr;
    const DebugLogEntry& last = entries.back();
    // Must match the echo's format exactly: category "Net", key "ping" and value "40" give "[Net]
    // ping: 40", and an empty value gives "[Net] ping".
    std::string echo =
        "[" + last.category + "] " + last.key + (last.value.empty() ? "" : ": " + last.value);
    return entry.message == echo ? &last : nullptr;
}

}  // namespace

LogOverlayPass::LogOverlayPass(const FontAtlas& font) : _text(font) {
    // The sink captures this object, so the destructor has to remove it.
    _sinkId = Log::AddSink([this](const LogEntry& entry) { Add(entry); });
}

void LogOverlayPass::Add(const LogEntry& entry) {
    if (entry.level == LogLevel::Debug && !Log::Verbose()) return;
    const DebugLogEntry* windowEntry = WindowEntryOf(entry);
    Color color = windowEntry ? EntryColor(windowEntry->color) : LevelColor(entry.level);
    _lines.push_back(
        {entry.context.empty() ? entry.message : entry.context + ": " + entry.message, color});
    // Each call adds one line, so dropping one is enough to keep the limit.
    if (_lines.size() > MaxLines) _lines.pop_front();
}

LogOverlayPass::~LogOverlayPass() {
    Log::RemoveSink(_sinkId);
}

void LogOverlayPass::Draw(const FrameContext& frame) {
    if (!visible || _lines.empty()) return;
    // Text scales with the screen: at 1080 pixels high the size is 18 and lines are 21.6 apart.
    const float size = frame.viewport.y / 60.0f;
    float y = size * 0.5f;
    // Runs from the newest line at the bottom up to the oldest.
    for (auto line = _lines.rbegin(); line != _lines.rend(); ++line, y += size * 1.2f) {
        Vec2 at(size * 0.5f, y + size * 0.25f);
        _text.Add(line->text, at + Vec2(1.0f, -1.0f), size, {0.0f, 0.0f, 0.0f, 0.8f});
        _text.Add(line->text, at, size, line->color);
    }
    _text.Flush(frame.viewport);
}

}  // namespace host
