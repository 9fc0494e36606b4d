#pragma once
// The game's window: a resizable SDL window with an OpenGL 3.3 core context, sized to the
// portrait design resolution scaled down to fit the desktop, or placed where it was last (see
// WindowPlacement), and switched between a window and full screen.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/math/Math.h"

namespace host {

class Prefs;

/// Where the window opens: the last windowed position and size when they are known (and still
/// on a display), full screen when asked.
struct WindowPlacement {
    std::optional<SDL_Rect> rect;  ///< window coordinates: position and size
    bool fullscreen = false;
    /// A size asked for (--size): opened at exactly this, centred, whatever `rect` says.
    std::optional<Vec2> size;

    /// The rectangle kept in the preferences ("WindowX", "WindowY", "WindowWidth",
    /// "WindowHeight"), when all four are there.
    static WindowPlacement FromPrefs(const Prefs& prefs);
    /// Keeps a windowed rectangle in the preferences.
    static void Store(Prefs& prefs, const SDL_Rect& rect);
};

class GameWindow {
public:
    /// Opens a window of `designSize` (shrunk to fit the desktop), or nullptr with the reason in
    /// `whyNot` when there is no display or no GL 3.3 core context.
    static std::unique_ptr<GameWindow> Open(const std::string& title, const Vec2& designSize,
                                            const WindowPlacement& placement, std::string& whyNot);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Size of the drawing surface, pixels.
    Vec2 DrawableSize() const;
    /// Size in the coordinates of mouse events.
    Vec2 WindowSize() const;
    void Present() { SDL_GL_SwapWindow(_window); }

    /// Shows the picture (an RGBA PNG) as the window's icon; false when it cannot be read.
    bool SetIcon(const std::filesystem::path& png);
    bool Fullscreen() const;
    /// Switches between full screen (on the desktop's resolution) and the window as it was.
    void ToggleFullscreen();
    /// The window's position and size when not full screen (the last ones while it is).
    SDL_Rect WindowedRect() const;

private:
    GameWindow(SDL_Window* window, SDL_GLContext context) : _window(window), _context(context) {}
    SDL_Rect CurrentRect() const;

    SDL_Window* _window;
    SDL_GLContext _context;
    // Kept when going full screen; the browser build has no full-screen switch and never reads it.
    [[maybe_unused]] SDL_Rect _windowed{};
};

/// Whether a display server is named in the environment (DISPLAY or WAYLAND_DISPLAY).
bool DisplayNamed();

}  // namespace host
