#pragma once
// Playing the game with a picture: in a window with real time and input, or offscreen with the
// headless driver's fixed frame time, ending in a PNG of the last frame.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "host/app/Host.h"
#include "host/render/GameWindow.h"

namespace host {

struct WindowRunLimits {
    std::optional<int> frames;          ///< stop after this many frames; none: until closed
    std::filesystem::path screenshot;   ///< written after the last frame when not empty
    std::function<bool()> beforeFrame;  ///< runs before every frame; false ends the run
};

/// Plays in the window, with sound, until it is closed or the frame limit is reached; frames
/// pause and the sound is muted while the window has no focus; F11 switches full screen.
/// Keeps the window's place in the preferences and flushes them on the way out.  Returns the
/// exit code.
int RunInWindow(Host& host, GameWindow& window, const WindowRunLimits& limits);

/// Plays `frames` fixed-time frames and writes the last one, drawn through EGL without a
/// display at the host's screen size and quality, to `screenshot`.  Returns false with the reason
/// in `whyNot` when it cannot.
bool RenderOffscreen(Host& host, int frames, const std::filesystem::path& screenshot,
                     std::string& whyNot);

}  // namespace host
