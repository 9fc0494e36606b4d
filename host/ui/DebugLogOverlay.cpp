/*
 * Shows the newest debug log entries in a label as coloured rich text lines, and switches that
 * label on and off by a key. OnStart hooks the world's key event; after that, each update compares
 * the log's added count with the one last drawn and rebuilds the text only when they differ and
 * the overlay is visible.
 */
#include "host/ui/DebugLogOverlay.h"

#include <algorithm>

#include "host/content/Registry.h"
#include "host/scene/World.h"
#include "host/services/DebugLogWindow.h"

namespace host {
namespace {

const char* Hex(DebugLogColor color) {
    switch (color) {
        case DebugLogColor::Green:
            return "#5BE06A";
        case DebugLogColor::Yellow:
            return "#F2D94E";
        case DebugLogColor::Red:
            return "#F25555";
        case DebugLogColor::White:
            break;
    }
    return "#FFFFFF";
}

}  // namespace

void DebugLogOverlay::OnStart() {
    _world = &GetWorld();
    _keyListener = _world->OnKey.Add([this](int key, bool down) {
        if (down && key == toggleKey) Toggle();
    });
    text->GetNode().SetActive(visible);
    Refresh();
}

DebugLogOverlay::~DebugLogOverlay() {
    // The listener captures this, so it must not outlive the overlay; _world is still null if
    // OnStart never ran.
    if (_world) _world->OnKey.Remove(_keyListener);
}

void DebugLogOverlay::Toggle() {
    visible = !visible;
    text->GetNode().SetActive(visible);
    // OnUpdate skips refreshing while hidden, so the text may be out of date when shown again.
    Refresh();
}

void DebugLogOverlay::OnUpdate() {
    if (visible && DebugLogWindow::AddedCount() != _shownAddedCount) Refresh();
}

void DebugLogOverlay::Refresh() {
    const std::deque<DebugLogEntry>& entries = DebugLogWindow::Entries();
    _shownAddedCount = DebugLogWindow::AddedCount();
    // With maxEntries 12, 20 entries start at index 8 and 5 entries at 0; a negative maxEntries
    // counts as 0 and lists nothing.
    std::size_t first = entries.size() -
                        std::min(entries.size(), static_cast<std::size_t>(std::max(0, maxEntries)));
    std::string lines;
    for (std::size_t i = first; i < entries.size(); ++i) {
        const DebugLogEntry& entry = entries[i];
        if (!lines.empty()) lines += "\n";
        lines +=
            std::string("<color=") + Hex(entry.color) + ">[" + entry.category + "] " + entry.key;
        if (!entry.value.empty()) lines += ": " + entry.value;
        lines += "</color>";
    }
    text->SetText(lines);
}

}  // namespace host

HOST_COMPONENT(host::DebugLogOverlay, "DebugLogOverlay")
