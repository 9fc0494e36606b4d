#pragma once
// Steering with keys and game controllers, played through the same path as a finger's drag: a
// steering pointer is pressed (on the play area, whatever is under it) at the first steering
// input, moved sideways every frame while input is held, and lifted when none is.  The game
// thus sees a touch (which starts the run) and drags, exactly as from a finger.
//
// Each frame the pointer moves axis × GroundWidthsPerSecond × screen width × the physics step;
// the drag handler turns a drag of a screen width into a move of one ground width scaled by
// the frame time over the physics step, so a held key crosses GroundWidthsPerSecond ground
// widths per second at any frame rate.
#include <set>

#include "host/math/Math.h"

namespace host {

class World;

class Steering {
public:
    static constexpr int PointerId = 1;
    static constexpr float GroundWidthsPerSecond = 1.2f;

    /// A key went down or up; returns whether it steers (Left, Right, A, D).
    bool Key(int key, bool down);
    /// The controller's d-pad left or right went down or up.
    void Pad(bool left, bool down);
    /// The controller's left stick across, -1 (left) .. 1 (right), its dead zone already cut.
    void Stick(float x) { _stick = x; }
    /// Where the input points now: -1 (full left) .. 1 (full right).
    float Axis() const;

    /// Before a frame: presses, moves or lifts the steering pointer in the world's input.
    void Advance(World& world);
    /// Lets go of everything held (the window lost the focus) and lifts the pointer.
    void Release(World& world);

private:
    std::set<int> _keysHeld;  // a key code steers left when it is Left or 'a'
    bool _padLeft = false;
    bool _padRight = false;
    float _stick = 0.0f;
    bool _pressed = false;
    Vec2 _position{0.0f};
};

}  // namespace host
