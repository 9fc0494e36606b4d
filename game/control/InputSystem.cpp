/*
 * Each pointer callback first checks for a camera, then raises its event if anyone listens. A
 * press stores one world point and a release stores another, after which Swipe compares the two,
 * so a swipe is judged once, at release. Drags bypass the stored points.
 */
#include "game/control/InputSystem.h"

#include <cmath>

#include "host/content/Registry.h"
#include "host/scene/World.h"

HOST_COMPONENT(InputSystem, "InputSystem")

void InputSystem::OnCreate() {
    MonoSingleton<InputSystem>::OnCreate();
    _mainCamera = host::Camera::Main();
}

host::Camera* InputSystem::MainCamera() {
    if (!_mainCamera) _mainCamera = host::Camera::Main();
    return _mainCamera.Get();
}

void InputSystem::OnPointerDown(const host::PointerEventData&) {
    if (!IsCameraIncluded()) return;
    if (OnTouch.Count() > 0) OnTouch.Raise();
    GetSwipePoints(_startTouchPosition);
}

void InputSystem::OnPointerUp(const host::PointerEventData&) {
    if (!IsCameraIncluded()) return;
    if (OnRelease.Count() > 0) OnRelease.Raise();
    GetSwipePoints(_endTouchPosition);
    Swipe();
}

void InputSystem::OnDrag(const host::PointerEventData& data) {
    if (IsCameraIncluded() && OnDragAction.Count() > 0) OnDragAction.Raise(data.delta);
}

// Dereferences _mainCamera without a check, so callers must run IsCameraIncluded first, which also
// refills a lost camera.
void InputSystem::GetSwipePoints(host::Vec3& point) {
    host::Vec2 screen = GetWorld().PointerPosition();
    point = _mainCamera->ScreenToWorldPoint(host::Vec3(screen, _mainCamera->nearClipPlane));
}

void InputSystem::Swipe() {
    float dx = _endTouchPosition.x - _startTouchPosition.x;
    float dy = _endTouchPosition.y - _startTouchPosition.y;
    // Both tests are strict: dx = 3, dy = -5 is a downward swipe, while an exact diagonal or a tap
    // without movement raises nothing.
    bool horizontal = std::abs(dx) > std::abs(dy);
    bool vertical = std::abs(dx) < std::abs(dy);
    if (OnSwipe.Count() == 0) return;
    if (dx > 0 && horizontal) OnSwipe.Raise(SwipeDirection::Right);
    if (dx < 0 && horizontal) OnSwipe.Raise(SwipeDirection::Left);
    if (dy > 0 && vertical) OnSwipe.Raise(SwipeDirection::Up);
    if (dy < 0 && vertical) OnSwipe.Raise(SwipeDirection::Down);
}
