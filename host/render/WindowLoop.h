#pragma once
// One game in one window, a frame at a time: hands SDL's events to the game's input, follows
// the window's size, pauses (and mutes) while the window is hidden, minimised or out of focus
// (a press in progress is released), and runs each frame with the real time since the last one.
// It plays the game's sound on SDL's audio device unless the run records it (--audio-out).  The
// caller owns the loop around it: a blocking loop on the desktop, the browser's animation frames on
// the web.
#include <SDL.h>

#include <memory>

#include "host/app/Host.h"
#include "host/render/AudioDevice.h"
#include "host/render/GameWindow.h"
#include "host/render/Renderer.h"
#include "host/render/Rumble.h"
#include "host/render/WindowInput.h"

namespace host {

class WindowLoop {
public:
    /// Draws at the tier the host's options ask for.
    WindowLoop(Host& host, GameWindow& window);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    /// Handles every waiting event without blocking; returns false once the window is closed.
    bool PumpEvents();
    bool Paused() const { return _paused; }
    /// Runs one frame of the real time since the last one (at most 0.1 s) and draws it.
    void Frame();
    /// Draws the world as it is.
    void Draw() { _renderer.Render(_host.GetWorld(), _window.DrawableSize()); }
    /// Sleeps until the frame's turn on the schedule of the frame rate the game asked for.
    void WaitForTargetRate();
    /// Makes the window's current size the world's screen size.
    void Resize();

private:
    bool Handle(const SDL_Event& event);
    void OnWindowEvent(Uint8 what);
    void Pause();
    void Resume();

    Host& _host;
    GameWindow& _window;
    Renderer _renderer;
    WindowInput _input;
    Rumble _rumble;
    std::unique_ptr<AudioDevice> _audio;  ///< after the rumble: SDL's other subsystems are up
    bool _paused = false;
    Uint64 _lastTick = SDL_GetPerformanceCounter();
    Uint64 _frameDeadline = 0;  ///< performance-counter tick the next frame ends at, 0 unset
};

}  // namespace host
