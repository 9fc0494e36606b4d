#pragma once
// Runs with a picture: in a window when there is a display, or offscreen for --screenshot.
#include <functional>
#include <optional>

#include "app/Options.h"

/// Plays the game in a window (unless --headless), or renders it offscreen when only a
/// screenshot is asked for.  `started` runs once the main scene is loaded.  Returns the exit
/// code, or nothing when the game should run headless instead (a one-line notice says why
/// when a window was wanted).
std::optional<int> RunWithPicture(const Options& options,
                                  const std::function<void(host::World&)>& started);
