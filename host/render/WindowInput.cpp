/*
 * Sorts SDL events into pointer, key and controller input for the world. Mouse and finger share a
 * single pointer: while one is pressed, a press of the other is refused, so the world sees one
 * Down, its Moves and one Up. Steering input is only recorded in _steering as events arrive, and
 * takes effect when Steer is called before a frame. ReleasePointer ends whatever is held.
 */
#include "host/render/WindowInput.h"

#include "host/input/Keys.h"
#include "host/ui/UiSystem.h"

namespace host {
namespace {

/// Whether a text field takes the keys now (then they do not steer).
bool TypingIntoField(const World& world) {
    const auto* ui = world.FindSystem<UiSystem>();
    return ui && ui->FocusedField();
}

}  // namespace

WindowInput::~WindowInput() {
    for (SDL_GameController* controller : _controllers) SDL_GameControllerClose(controller);
}

// Scales window coordinates to screen pixels and turns y over. With a 720 × 1280 window and a 1440
// × 2560 screen, (180, 320) becomes (360, 1920).
Vec2 WindowInput::FromWindow(float x, float y, const World& world) const {
    Vec2 screen = world.ScreenSize();
    return {x * screen.x / _windowSize.x, (_windowSize.y - y) * screen.y / _windowSize.y};
}

// SDL gives finger positions as shares of the window (0..1, y down), so the window's size is not
// needed.
Vec2 WindowInput::FromTouch(float x, float y, const World& world) const {
    Vec2 screen = world.ScreenSize();
    return {x * screen.x, (1.0f - y) * screen.y};
}

void WindowInput::Push(World& world, PointerAction action, const Vec2& position) {
    // Remembered so that ReleasePointer can lift the pointer where it last was.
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
            // Drops a release whose press was refused or already ended by ReleasePointer, so the
            // world gets no second Up.
            if (down == _mouseDown || _finger) return false;
            _mouseDown = down;
            Push(world, down ? PointerAction::Down : PointerAction::Up,
                 FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                            world));
            return true;
        }
        case SDL_MOUSEMOTION:
            // Movement counts only during a press; hovering is not passed on.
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
            // An empty _finger equals no id, so this also drops events of fingers whose press was
            // not accepted.
            if (_finger != event.tfinger.fingerId) return false;
            if (event.type == SDL_FINGERUP) _finger.reset();
            Push(world, event.type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move,
                 FromTouch(event.tfinger.x, event.tfinger.y, world));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return FeedKey(event.key, world);
        default:
            return FeedController(event, world);
    }
}

bool WindowInput::FeedKey(const SDL_KeyboardEvent& key, World& world) {
    // A held key sends repeated key-down events; only the first press counts.
    if (key.repeat) return false;
    bool down = key.type == SDL_KEYDOWN;
    int code = static_cast<int>(key.keysym.sym);
    // A release always lets go, so that a key held while a field took the focus does not stick.
    if (!down || !TypingIntoField(world)) _steering.Key(code, down);
    // The world gets the key even while a field has the focus; only steering is held back.
    world.PushKey(code, down);
    return true;
}

bool WindowInput::FeedController(const SDL_Event& event, World& world) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // A controller sends its axis and button events only once it is opened. Plugging one
            // in is not input, hence false.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
                _controllers.push_back(controller);
            return false;
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return false;
            int value = event.caxis.value;
            // Inside the dead zone the stick reports 0. At 8000 it starts at about 0.24 instead of
            // rising from 0.
            bool centred = value > -StickDeadZone && value < StickDeadZone;
            _steering.Stick(centred || TypingIntoField(world)
                                ? 0.0f
                                : static_cast<float>(value) /
                                      static_cast<float>(SDL_JOYSTICK_AXIS_MAX));
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            Uint8 button = event.cbutton.button;
            // The two steering buttons become no key events; their release is passed on even while
            // typing, so the pad cannot stick.
            if (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ||
                button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
                _steering.Pad(button == SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                              down && !TypingIntoField(world));
            else
                world.PushKey(Keys::ControllerButton + button, down);
            return true;
        }
        default:
            return false;
    }
}

void WindowInput::ReleasePointer(World& world) {
    _steering.Release(world);
    // Steering is let go even with no press in progress. The flags are cleared before the Up, so
    // the real release arriving later is ignored.
    if (!_mouseDown && !_finger) return;
    _mouseDown = false;
    _finger.reset();
    Push(world, PointerAction::Up, _lastPosition);
}

}  // namespace host
