#include "host/render/WindowLoop.h"

#include <algorithm>

#include "host/audio/Audio.h"

namespace host {
namespace {

constexpr float LongestFrameSeconds = 0.1f;  // a stall (a drag of the window) is not replayed

}  // namespace

WindowLoop::WindowLoop(Host& host, GameWindow& window)
    : _host(host), _window(window), _renderer(host.Options().quality) {
    Resize();
    if (host.Options().audioOut.empty()) _audio = std::make_unique<AudioDevice>();
}

WindowLoop::~WindowLoop() {
    Audio::SetSuspended(false);
}

bool WindowLoop::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!Handle(event)) return false;
    return true;
}

void WindowLoop::Frame() {
    Uint64 now = SDL_GetPerformanceCounter();
    float seconds =
        static_cast<float>(now - _lastTick) / static_cast<float>(SDL_GetPerformanceFrequency());
    _lastTick = now;
    _input.Steer(_host.GetWorld());
    _host.RunFrame(std::clamp(seconds, 0.0f, LongestFrameSeconds));
    if (_audio) _audio->Poll();
    Draw();
}

void WindowLoop::WaitForTargetRate() {
    int rate = _host.GetWorld().GetClock().targetFrameRate;
    if (rate <= 0) return;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / static_cast<Uint64>(rate);
    Uint64 now = SDL_GetPerformanceCounter();
    // Frames end on a fixed schedule, so a late frame or a sleep that overran is made up by a
    // shorter wait after it and the rate holds on average (a sleep counts whole milliseconds
    // and may oversleep). More than a frame behind, the schedule starts again from now.
    if (_frameDeadline == 0 || now > _frameDeadline + period) _frameDeadline = now;
    while (now + frequency / 1000 <= _frameDeadline) {
        SDL_Delay(static_cast<Uint32>((_frameDeadline - now) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    _frameDeadline += period;
}

void WindowLoop::Resize() {
    Vec2 pixels = _window.DrawableSize(), points = _window.WindowSize();
    _host.GetWorld().SetScreenSize(pixels);
    _input.SetWindowSize(points);
    if (points.x > 0.0f) _renderer.SetPixelRatio(pixels.x / points.x);
}

bool WindowLoop::Handle(const SDL_Event& event) {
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

void WindowLoop::OnWindowEvent(Uint8 what) {
    switch (what) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Resize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            Pause();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            Resume();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            Draw();
            _window.Present();
            break;
        default:
            break;
    }
}

void WindowLoop::Pause() {
    _input.ReleasePointer(_host.GetWorld());
    _paused = true;
    Audio::SetSuspended(true);
}

void WindowLoop::Resume() {
    if (_paused) _lastTick = SDL_GetPerformanceCounter();  // the pause is not game time
    _frameDeadline = 0;
    _paused = false;
    Audio::SetSuspended(false);
}

}  // namespace host
