#pragma once
// Pointer (finger or mouse) events.  Positions are screen pixels, x to the right, y upward,
// origin at the bottom-left corner.  Behaviours receive them by implementing the handler
// interfaces; the world's pointer router decides which behaviours see an event.
#include "host/math/Math.h"

namespace host {

enum class PointerAction { Down, Move, Up };

/// A raw event as the window or a test produces it.
struct PointerInput {
    PointerAction action;
    Vec2 position;
    int pointerId = 0;
    /// A press that goes to the play-area receivers whatever is under it (the steering of keys
    /// and game controllers, which points at no button).
    bool playArea = false;
};

/// What a handler receives.
struct PointerEventData {
    Vec2 position;  ///< pixels
    Vec2 delta;     ///< pixels moved since the previous event of this pointer
    Vec2 pressPosition;
    int pointerId = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace host
