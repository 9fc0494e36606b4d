#include "host/render/WindowInput.h"

namespace host {

Vec2 WindowInput::FromWindow(float x, float y, const World& world) const {
    Vec2 screen = world.ScreenSize();
    return {x * screen.x / _windowSize.x, (_windowSize.y - y) * screen.y / _windowSize.y};
}

Vec2 WindowInput::FromTouch(float x, float y, const World& world) const {
    Vec2 screen = world.ScreenSize();
    return {x * screen.x, (1.0f - y) * screen.y};
}

void WindowInput::Push(World& world, PointerAction action, const Vec2& position) {
    _lastPosition = position;
    world.PushPointer({action, position, 0});
}

bool WindowInput::Feed(const SDL_Event& event, World& world) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive again as mouse events; they are taken from the finger events.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == _mouseDown || _finger) return false;
            _mouseDown = down;
            Push(world, down ? PointerAction::Down : PointerAction::Up,
                 FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                            world));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return false;
            Push(world, PointerAction::Move,
                 FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                            world));
            return true;
        case SDL_FINGERDOWN:
            if (_finger || _mouseDown) return false;
            _finger = event.tfinger.fingerId;
            Push(world, PointerAction::Down, FromTouch(event.tfinger.x, event.tfinger.y, world));
            return true;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (_finger != event.tfinger.fingerId) return false;
            if (event.type == SDL_FINGERUP) _finger.reset();
            Push(world, event.type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move,
                 FromTouch(event.tfinger.x, event.tfinger.y, world));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return false;
            world.PushKey(static_cast<int>(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return true;
        default:
            return false;
    }
}

void WindowInput::ReleasePointer(World& world) {
    if (!_mouseDown && !_finger) return;
    _mouseDown = false;
    _finger.reset();
    Push(world, PointerAction::Up, _lastPosition);
}

}  // namespace host
