/*
 * Combines held keys, d-pad and stick into one axis, and turns it into pointer events once per
 * frame. Input calls only record state; Advance alone talks to the world.
 */
#include "host/input/Steering.h"

#include <algorithm>

#include "host/input/Keys.h"
#include "host/scene/World.h"

namespace host {
namespace {

/// -1 for a key that steers left, 1 right, 0 for any other.
int Direction(int key) {
    if (key == Keys::Left || key == 'a') return -1;
    if (key == Keys::Right || key == 'd') return 1;
    return 0;
}

}  // namespace

bool Steering::Key(int key, bool down) {
    if (Direction(key) == 0) return false;
    // A set makes repeated down events for a held key count once.
    if (down)
        _keysHeld.insert(key);
    else
        _keysHeld.erase(key);
    return true;
}

void Steering::Pad(bool left, bool down) {
    (left ? _padLeft : _padRight) = down;
}

float Steering::Axis() const {
    // Opposite inputs cancel, and Left held with 'a' sums to -2, clamped to -1.
    float axis = _stick + static_cast<float>(_padRight) - static_cast<float>(_padLeft);
    for (int key : _keysHeld) axis += static_cast<float>(Direction(key));
    return std::clamp(axis, -1.0f, 1.0f);
}

void Steering::Advance(World& world) {
    float axis = Axis();
    if (axis == 0.0f) {
        // Up is sent only after a Down, so idle frames send nothing.
        if (_pressed) world.PushPointer({PointerAction::Up, _position, PointerId, true});
        _pressed = false;
        return;
    }
    Vec2 screen = world.ScreenSize();
    if (!_pressed) {
        // Each new press starts from the screen centre.
        _position = screen * 0.5f;
        world.PushPointer({PointerAction::Down, _position, PointerId, true});
        _pressed = true;
    }
    // At full axis, 1000 pixels wide and a step of 0.02, this moves 24 pixels.
    _position.x += axis * GroundWidthsPerSecond * screen.x * world.GetClock().fixedDeltaTime;
    world.PushPointer({PointerAction::Move, _position, PointerId, true});
}

void Steering::Release(World& world) {
    _keysHeld.clear();
    _padLeft = _padRight = false;
    _stick = 0.0f;
    // With everything cleared the axis is 0, so this takes the lifting branch.
    Advance(world);
}

}  // namespace host
