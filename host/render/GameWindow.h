#pragma once
// The game's window: a resizable SDL window with an OpenGL 3.3 core context, sized to the
// portrait design resolution scaled down to fit the desktop.
#include <SDL.h>

#include <memory>
#include <string>

#include "host/math/Math.h"

namespace host {

class GameWindow {
public:
    /// Opens a window of `designSize` (shrunk to fit the desktop), or nullptr with the reason in
    /// `whyNot` when there is no display or no GL 3.3 core context.
    static std::unique_ptr<GameWindow> Open(const std::string& title, const Vec2& designSize,
                                            std::string& whyNot);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Size of the drawing surface, pixels.
    Vec2 DrawableSize() const;
    /// Size in the coordinates of mouse events.
    Vec2 WindowSize() const;
    void Present() { SDL_GL_SwapWindow(_window); }

private:
    GameWindow(SDL_Window* window, SDL_GLContext context) : _window(window), _context(context) {}

    SDL_Window* _window;
    SDL_GLContext _context;
};

/// Whether a display server is named in the environment (DISPLAY or WAYLAND_DISPLAY).
bool DisplayNamed();

}  // namespace host
