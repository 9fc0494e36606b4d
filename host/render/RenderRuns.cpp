#include "host/render/RenderRuns.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "host/audio/Audio.h"
#include "host/core/Log.h"
#include "host/render/AudioDevice.h"
#include "host/render/OffscreenContext.h"
#include "host/render/Renderer.h"
#include "host/render/Rumble.h"
#include "host/render/Screenshot.h"
#include "host/render/WindowInput.h"

namespace host {
namespace {

constexpr float LongestFrameSeconds = 0.1f;  // a stall (a drag of the window) is not replayed

bool SaveShot(const std::filesystem::path& file, const Vec2& size, std::string& whyNot) {
    Pixels pixels = ReadFramebuffer(static_cast<int>(size.x), static_cast<int>(size.y));
    if (WritePng(file, pixels)) return true;
    whyNot = "cannot write " + file.string();
    return false;
}

class WindowLoop {
public:
    WindowLoop(Host& host, GameWindow& window) : _host(host), _window(window) {
        Resize();
        // A run that records its sound (--audio-out) plays none.
        if (host.Options().audioOut.empty()) _audio = std::make_unique<AudioDevice>();
    }
    ~WindowLoop() { Audio::SetSuspended(false); }

    /// Handles the waiting events; returns false once the window is closed.
    bool PumpEvents() {
        SDL_Event event;
        // A paused game sleeps until something happens instead of spinning.
        bool got = _paused ? SDL_WaitEventTimeout(&event, 100) : SDL_PollEvent(&event);
        while (got) {
            if (!Handle(event)) return false;
            got = SDL_PollEvent(&event);
        }
        return true;
    }

    bool Paused() const { return _paused; }

    /// Runs one frame of real time and draws it.
    void Frame() {
        Uint64 now = SDL_GetPerformanceCounter();
        float seconds =
            static_cast<float>(now - _lastTick) / static_cast<float>(SDL_GetPerformanceFrequency());
        _lastTick = now;
        _input.Steer(_host.GetWorld());
        _host.RunFrame(std::clamp(seconds, 0.0f, LongestFrameSeconds));
        if (_audio) _audio->Poll();
        Draw();
        WaitForTargetRate(now);
    }

    void Draw() { _renderer.Render(_host.GetWorld(), _window.DrawableSize()); }

private:
    bool Handle(const SDL_Event& event) {
        World& world = _host.GetWorld();
        if (event.type == SDL_QUIT) return false;
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            if (event.key.keysym.sym == SDLK_F1) _renderer.ToggleLogOverlay();
            if (event.key.keysym.sym == SDLK_F2) _renderer.ToggleGizmos();
            if (event.key.keysym.sym == SDLK_F11) _window.ToggleFullscreen();
        }
        if (event.type == SDL_WINDOWEVENT) OnWindowEvent(event.window.event);
        _rumble.Handle(event);
        if (!_paused) _input.Feed(event, world);
        return true;
    }

    void OnWindowEvent(Uint8 what) {
        switch (what) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                Resize();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                _input.ReleasePointer(_host.GetWorld());
                _paused = true;
                Audio::SetSuspended(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                if (_paused) _lastTick = SDL_GetPerformanceCounter();  // the pause is not game time
                _paused = false;
                Audio::SetSuspended(false);
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                Draw();
                _window.Present();
                break;
            default:
                break;
        }
    }

    void Resize() {
        _host.GetWorld().SetScreenSize(_window.DrawableSize());
        _input.SetWindowSize(_window.WindowSize());
    }

    /// Sleeps out the rest of the frame when the game asked for a frame rate.
    void WaitForTargetRate(Uint64 frameStart) const {
        int rate = _host.GetWorld().GetClock().targetFrameRate;
        if (rate <= 0) return;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        double left = 1.0 / rate - spent;
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }

    Host& _host;
    GameWindow& _window;
    Renderer _renderer;
    WindowInput _input;
    Rumble _rumble;
    std::unique_ptr<AudioDevice> _audio;  ///< after the rumble: SDL's other subsystems are up
    bool _paused = false;
    Uint64 _lastTick = SDL_GetPerformanceCounter();
};

}  // namespace

int RunInWindow(Host& host, GameWindow& window, const WindowRunLimits& limits) {
    WindowLoop loop(host, window);
    int exitCode = 0;
    for (int frame = 0; !limits.frames || frame < *limits.frames;) {
        if (!loop.PumpEvents()) break;
        if (loop.Paused()) continue;
        if (limits.beforeFrame && !limits.beforeFrame()) break;
        loop.Frame();
        if (++frame == limits.frames && !limits.screenshot.empty()) {
            std::string whyNot;
            if (!SaveShot(limits.screenshot, window.DrawableSize(), whyNot)) {
                Log::Error(whyNot);
                exitCode = 1;
            }
        }
        window.Present();
    }
    WindowPlacement::Store(host.GetPrefs(), window.WindowedRect());
    host.GetPrefs().Flush();
    return exitCode;
}

bool RenderOffscreen(Host& host, int frames, const std::filesystem::path& screenshot,
                     std::string& whyNot) {
    Vec2 size = host.GetWorld().ScreenSize();
    auto context =
        OffscreenContext::Create(static_cast<int>(size.x), static_cast<int>(size.y), whyNot);
    if (!context) return false;
    Renderer renderer;
    host.RunFrames(frames);
    context->Target().Bind();
    renderer.Render(host.GetWorld(), size);
    return SaveShot(screenshot, size, whyNot);
}

}  // namespace host
