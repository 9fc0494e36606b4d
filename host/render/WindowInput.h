#pragma once
// Turns SDL input events into the world's input: mouse presses and drags and touches become
// pointer events in the world's screen pixels (x right, y up, origin bottom-left), keys become
// key events with SDL key codes (printable keys are their ASCII codes).  One finger at a time:
// the game is played with one, so further fingers are ignored until the first one lifts.
#include <SDL.h>

#include <optional>

#include "host/scene/World.h"

namespace host {

class WindowInput {
public:
    /// The window's size in the coordinates SDL gives mouse positions in.
    void SetWindowSize(const Vec2& windowSize) { _windowSize = windowSize; }
    /// Passes one event on to the world; returns whether it was input.
    bool Feed(const SDL_Event& event, World& world);
    /// Ends a press in progress (the window lost focus in the middle of a drag).
    void ReleasePointer(World& world);

private:
    Vec2 FromWindow(float x, float y, const World& world) const;
    Vec2 FromTouch(float x, float y, const World& world) const;
    void Push(World& world, PointerAction action, const Vec2& position);

    Vec2 _windowSize{720.0f, 1280.0f};
    bool _mouseDown = false;
    std::optional<SDL_FingerID> _finger;
    Vec2 _lastPosition{0.0f};
};

}  // namespace host
