#pragma once
// Turns the host's pointer events into the game's gestures: a touch, a release, a swipe with
// its direction (judged on the world points under the pointer at the near clip plane) and a
// drag with its per-event movement in pixels.  Without a main camera every event is ignored.
#include <cstdint>

#include "game/flow/MonoSingleton.h"
#include "host/core/Event.h"
#include "host/graphics/Camera.h"
#include "host/input/Pointer.h"
#include "host/math/Math.h"

class InputSystem : public MonoSingleton<InputSystem>,
                    public host::IPointerDownHandler,
                    public host::IPointerUpHandler,
                    public host::IDragHandler {
public:
    enum class SwipeDirection : std::int32_t { Up = 0, Down = 1, Right = 2, Left = 3 };

    host::Event<> OnTouch;
    host::Event<> OnRelease;
    host::Event<SwipeDirection> OnSwipe;
    host::Event<host::Vec2> OnDragAction;  ///< pixels moved since the previous drag event

    /// The kept camera, or the host's main camera (then kept) when the kept one is gone.
    host::Camera* MainCamera();
    bool IsCameraIncluded() { return MainCamera() != nullptr; }

    void OnPointerDown(const host::PointerEventData& data) override;
    void OnPointerUp(const host::PointerEventData& data) override;
    void OnDrag(const host::PointerEventData& data) override;

    /// Raises OnSwipe with the dominant axis of the last start and end points, if one wins.
    void Swipe();

protected:
    void OnCreate() override;

private:
    /// The world point under the global pointer position, at the near clip plane.
    void GetSwipePoints(host::Vec3& point);

    host::Ref<host::Camera> _mainCamera;
    host::Vec3 _startTouchPosition{0.0f};
    host::Vec3 _endTouchPosition{0.0f};
};
