#pragma once
// Turns SDL input events into the world's input: mouse presses and drags and touches become
// pointer events in the world's screen pixels (x right, y up, origin bottom-left), keys become
// key events with SDL key codes (printable keys are their ASCII codes).  One finger at a time:
// the game is played with one, so further fingers are ignored until the first one lifts.
// The arrow keys, A and D, and a game controller's left stick and d-pad steer (see
// host/input/Steering.h) unless a text field has the focus; the controller's other buttons
// become key events of their own (Keys::ControllerA, ...).
#include <SDL.h>

#include <optional>
#include <vector>

#include "host/input/Steering.h"
#include "host/scene/World.h"

namespace host {

class WindowInput {
public:
    /// Stick positions nearer the centre than this (of 32767) do not steer.
    static constexpr int StickDeadZone = 8000;

    WindowInput() = default;
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    /// The window's size in the coordinates SDL gives mouse positions in.
    void SetWindowSize(const Vec2& windowSize) { _windowSize = windowSize; }
    /// Passes one event on to the world; returns whether it was input.
    bool Feed(const SDL_Event& event, World& world);
    /// Before every frame: moves the steering pointer while keys or the controller steer.
    void Steer(World& world) { _steering.Advance(world); }
    /// Ends a press in progress (the window lost focus in the middle of a drag) and lets go
    /// of the steering keys and controller.
    void ReleasePointer(World& world);

private:
    bool FeedKey(const SDL_KeyboardEvent& key, World& world);
    bool FeedController(const SDL_Event& event, World& world);
    Vec2 FromWindow(float x, float y, const World& world) const;
    Vec2 FromTouch(float x, float y, const World& world) const;
    void Push(World& world, PointerAction action, const Vec2& position);

    Vec2 _windowSize{720.0f, 1280.0f};
    bool _mouseDown = false;
    std::optional<SDL_FingerID> _finger;
    Vec2 _lastPosition{0.0f};
    Steering _steering;
    std::vector<SDL_GameController*> _controllers;  // opened as they are plugged in
};

}  // namespace host
