// CoroutineTemplate: colour fades, moves, scales and rotations of transforms.
#include "game/support/CoroutineTemplate.h"

#include <utility>

#include "game/support/InterpolationLoop.h"

using host::Behaviour;
using host::Color;
using host::Node;
using host::Routine;
using host::Vec3;
using Axis = CoroutineTemplate::Axis;
using Space = CoroutineTemplate::Space;

namespace {

/// `current` with the components that `axis` selects taken from `value`.
Vec3 Select(Axis axis, Vec3 current, const Vec3& value) {
    // `current` is a by-value copy, so the caller's vector is untouched. With XZ, current (1, 2,
    // 3) and value (7, 8, 9) give (7, 2, 9). There is no default case: an Axis value outside the
    // enum falls through and returns `current` unchanged, so an operation given one still runs its
    // full time but leaves the components as they were.
    switch (axis) {
        case Axis::X:
            current.x = value.x;
            break;
        case Axis::Y:
            current.y = value.y;
            break;
        case Axis::Z:
            current.z = value.z;
            break;
        case Axis::XY:
            current.x = value.x, current.y = value.y;
            break;
        case Axis::XZ:
            current.x = value.x, current.z = value.z;
            break;
        case Axis::YZ:
            current.y = value.y, current.z = value.z;
            break;
        case Axis::ALL:
            current = value;
            break;
    }
    return current;
}

// Counterpart of SetPositionIn. A routine must use both with the same `space`, because Select
// mixes components that were read with components about to be written, and world and local numbers
// don't combine under a displaced or rotated parent.
Vec3 PositionIn(const Node& node, Space space) {
    return space == Space::Local ? node.LocalPosition() : node.Position();
}

// Writes the whole vector, so callers that animate only some axes have to fill in the others
// first, which Select does for them.
void SetPositionIn(Node& node, Space space, const Vec3& position) {
    if (space == Space::Local)
        node.SetLocalPosition(position);
    else
        node.SetPosition(position);
}

// Euler angles in degrees, read in the same space that SetAnglesIn writes. Both the start of a
// rotation and the base of a relative one come from here.
Vec3 AnglesIn(const Node& node, Space space) {
    return space == Space::Local ? node.LocalEulerAngles() : node.EulerAngles();
}

// Replaces all three angles at once; there is no per-axis write, so the unselected ones must be
// supplied by the caller.
void SetAnglesIn(Node& node, Space space, const Vec3& angles) {
    if (space == Space::Local)
        node.SetLocalEulerAngles(angles);
    else
        node.SetEulerAngles(angles);
}

}  // namespace

// --- Graphic colour.

Routine CoroutineTemplate::ChangeColorRoutine(float time, host::Graphic& graphic, Color to,
                                              Callback onEnd, Settings settings) {
    // The routine goes on running after this call returns, so the step lambda captures a Ref by
    // value and not the reference parameter.
    host::Ref<host::Graphic> target = &graphic;
    // Copied while the routine is being built. A fade that waits in a chain therefore starts from
    // this colour, even if the graphic has been recoloured by the time its turn comes.
    Color from = graphic.color;
    return InterpolationLoop(
        time, InterpolationBetween(from, to, [target](Color color) { target->color = color; }),
        std::move(onEnd), std::move(settings));
}

// Builds the routine first and then starts it on `owner`. `onEnd` and `settings` are taken by
// value and moved down each layer, so the callback isn't copied on the way; neither may be used
// after the move.
CoroutineItem CoroutineTemplate::ChangeColor(Behaviour& owner, float time, host::Graphic& graphic,
                                             Color to, Callback onEnd, Settings settings) {
    return Started(owner,
                   ChangeColorRoutine(time, graphic, to, std::move(onEnd), std::move(settings)));
}

// Same routine as the starting form, handed to Chained with its role. The starting colour is
// captured here for a Link too, before the chain runs it.
CoroutineTemplate::Chain CoroutineTemplate::ChangeColor(Behaviour& owner, ChainRole role,
                                                        float time, host::Graphic& graphic,
                                                        Color to, Callback onEnd,
                                                        Settings settings) {
    return Chained(owner, role,
                   ChangeColorRoutine(time, graphic, to, std::move(onEnd), std::move(settings)));
}

CoroutineItem CoroutineTemplate::ChangeAlpha(Behaviour& owner, float time, host::Graphic& graphic,
                                             float to, Callback onEnd, Settings settings) {
    // The glm::vec3 conversion drops the current alpha and keeps red, green and blue: (1, 0.5, 0,
    // 1) with `to` = 0 becomes (1, 0.5, 0, 0).
    Color target(glm::vec3(graphic.color), to);
    return ChangeColor(owner, time, graphic, target, std::move(onEnd), std::move(settings));
}

CoroutineTemplate::Chain CoroutineTemplate::ChangeAlpha(Behaviour& owner, ChainRole role,
                                                        float time, host::Graphic& graphic,
                                                        float to, Callback onEnd,
                                                        Settings settings) {
    // Red, green and blue are fixed now, and each step writes the full colour, not just alpha. A
    // recolouring made while the link waits or the fade runs is overwritten with the values read
    // here.
    Color target(glm::vec3(graphic.color), to);
    return ChangeColor(owner, role, time, graphic, target, std::move(onEnd), std::move(settings));
}

// --- Move.

Routine CoroutineTemplate::MoveRoutine(Node& transform, Vec3 target, float time, Axis axis,
                                       Space space, Callback onEnd, Settings settings) {
    host::Ref<Node> node = &transform;
    // Fixed start of the interpolation. Steps are computed from it and not from the previous step,
    // so rounding doesn't build up and the result depends only on the curve factor.
    Vec3 start = PositionIn(transform, space);
    auto move = [node, axis, space](Vec3 position) {
        // Unselected components are read afresh at each step, so a move along X and another along
        // Y can run on one node together. For example, start (0, 5, 0), target (10, 0, 0), axis X
        // and factor 0.5 interpolate to (5, 2.5, 0), but only x = 5 is used; y and z stay wherever
        // the node has them now.
        SetPositionIn(*node, space, Select(axis, PositionIn(*node, space), position));
    };
    return InterpolationLoop(time, InterpolationBetween(start, target, move), std::move(onEnd),
                             std::move(settings));
}

// Passing the owner's node as the second argument selects the overload below, which does the work;
// the other forms that omit the transform forward in the same way.
CoroutineItem CoroutineTemplate::MoveTo(Behaviour& owner, Vec3 target, float time, Axis axis,
                                        Space space, Callback onEnd, Settings settings) {
    return MoveTo(owner, owner.GetNode(), target, time, axis, space, std::move(onEnd),
                  std::move(settings));
}

// The target is absolute in `space`. Its components outside `axis` have no effect, since the step
// function discards them.
CoroutineItem CoroutineTemplate::MoveTo(Behaviour& owner, Node& transform, Vec3 target, float time,
                                        Axis axis, Space space, Callback onEnd, Settings settings) {
    return Started(owner, MoveRoutine(transform, target, time, axis, space, std::move(onEnd),
                                      std::move(settings)));
}

CoroutineItem CoroutineTemplate::MoveTo(Behaviour& owner, float time, float x, float y, float z,
                                        Axis axis, Space space, Callback onEnd, Settings settings) {
    return MoveTo(owner, time, owner.GetNode(), x, y, z, axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineItem CoroutineTemplate::MoveTo(Behaviour& owner, float time, Node& transform, float x,
                                        float y, float z, Axis axis, Space space, Callback onEnd,
                                        Settings settings) {
    // The base is the owner's position even when `transform` is another node. With the owner at
    // (2, 0, 0) and x = 3, the transform goes to x = 5 wherever it started. In local space the sum
    // is applied within the transform's own parent space.
    Vec3 target = PositionIn(owner.GetNode(), space) + Vec3(x, y, z);
    return MoveTo(owner, transform, target, time, axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineTemplate::Chain CoroutineTemplate::MoveTo(Behaviour& owner, ChainRole role, Vec3 target,
                                                   float time, Axis axis, Space space,
                                                   Callback onEnd, Settings settings) {
    return MoveTo(owner, role, owner.GetNode(), target, time, axis, space, std::move(onEnd),
                  std::move(settings));
}

// MoveRoutine runs as an argument, before Chained is entered, so the start position is read now
// whatever the role.
CoroutineTemplate::Chain CoroutineTemplate::MoveTo(Behaviour& owner, ChainRole role,
                                                   Node& transform, Vec3 target, float time,
                                                   Axis axis, Space space, Callback onEnd,
                                                   Settings settings) {
    return Chained(
        owner, role,
        MoveRoutine(transform, target, time, axis, space, std::move(onEnd), std::move(settings)));
}

CoroutineTemplate::Chain CoroutineTemplate::MoveTo(Behaviour& owner, ChainRole role, float time,
                                                   float x, float y, float z, Axis axis,
                                                   Space space, Callback onEnd, Settings settings) {
    return MoveTo(owner, role, time, owner.GetNode(), x, y, z, axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineTemplate::Chain CoroutineTemplate::MoveTo(Behaviour& owner, ChainRole role, float time,
                                                   Node& transform, float x, float y, float z,
                                                   Axis axis, Space space, Callback onEnd,
                                                   Settings settings) {
    // Evaluated at the call, so relative links don't accumulate. If a head and a link with x = 5
    // are both built while the owner is at x = 0, both target x = 5 and the second runs from 0 to
    // 5 again instead of reaching 10.
    Vec3 target = PositionIn(owner.GetNode(), space) + Vec3(x, y, z);
    return MoveTo(owner, role, transform, target, time, axis, space, std::move(onEnd),
                  std::move(settings));
}

// --- Scale.

Routine CoroutineTemplate::ScaleRoutine(Node& transform, Vec3 target, float time, Axis axis,
                                        Callback onEnd, Settings settings) {
    host::Ref<Node> node = &transform;
    auto scale = [node, axis](Vec3 value) {
        // Merges into the current scale, as a move does with position, so scales on different axes
        // can overlap without undoing each other.
        node->SetLocalScale(Select(axis, node->LocalScale(), value));
    };
    // The starting scale is read here, once, when the routine is built. There is no space
    // parameter: reading and writing both use the local scale.
    return InterpolationLoop(time, InterpolationBetween(transform.LocalScale(), target, scale),
                             std::move(onEnd), std::move(settings));
}

CoroutineItem CoroutineTemplate::ScaleTo(Behaviour& owner, Vec3 target, float time, Axis axis,
                                         Callback onEnd, Settings settings) {
    return ScaleTo(owner, owner.GetNode(), target, time, axis, std::move(onEnd),
                   std::move(settings));
}

CoroutineItem CoroutineTemplate::ScaleTo(Behaviour& owner, Node& transform, Vec3 target, float time,
                                         Axis axis, Callback onEnd, Settings settings) {
    return Started(
        owner, ScaleRoutine(transform, target, time, axis, std::move(onEnd), std::move(settings)));
}

CoroutineTemplate::Chain CoroutineTemplate::ScaleTo(Behaviour& owner, ChainRole role, Vec3 target,
                                                    float time, Axis axis, Callback onEnd,
                                                    Settings settings) {
    return ScaleTo(owner, role, owner.GetNode(), target, time, axis, std::move(onEnd),
                   std::move(settings));
}

// Like the other chain forms, builds the routine at once and leaves the time of its start to the
// role.
CoroutineTemplate::Chain CoroutineTemplate::ScaleTo(Behaviour& owner, ChainRole role,
                                                    Node& transform, Vec3 target, float time,
                                                    Axis axis, Callback onEnd, Settings settings) {
    return Chained(
        owner, role,
        ScaleRoutine(transform, target, time, axis, std::move(onEnd), std::move(settings)));
}

// --- Rotate.

Routine CoroutineTemplate::RotateRoutine(Node& transform, Vec3 angles, float time, Axis axis,
                                         Space space, Callback onEnd, Settings settings) {
    host::Ref<Node> node = &transform;
    // Angles are interpolated as plain numbers from this start. From y = 350 to y = 10 the halfway
    // value is 180, so the node turns back through 340 degrees; a target of 370 gives the short 20
    // degree turn forward.
    Vec3 start = AnglesIn(transform, space);
    auto rotate = [node, axis, space, start](Vec3 value) {
        // Unlike moves and scales, this fills unselected angles from the captured `start`, not
        // from the node. Two rotations running on one node over different axes therefore reset
        // each other's angle, and the last write in a frame wins.
        SetAnglesIn(*node, space, Select(axis, start, value));
    };
    return InterpolationLoop(time, InterpolationBetween(start, angles, rotate), std::move(onEnd),
                             std::move(settings));
}

CoroutineItem CoroutineTemplate::RotateTo(Behaviour& owner, float time, Vec3 target, Axis axis,
                                          Space space, Callback onEnd, Settings settings) {
    return RotateTo(owner, time, owner.GetNode(), target, axis, space, std::move(onEnd),
                    std::move(settings));
}

// `target` is an absolute set of angles; the relative Rotate forms also end here once they have
// worked out their sum.
CoroutineItem CoroutineTemplate::RotateTo(Behaviour& owner, float time, Node& transform,
                                          Vec3 target, Axis axis, Space space, Callback onEnd,
                                          Settings settings) {
    return Started(owner, RotateRoutine(transform, target, time, axis, space, std::move(onEnd),
                                        std::move(settings)));
}

CoroutineTemplate::Chain CoroutineTemplate::RotateTo(Behaviour& owner, ChainRole role, float time,
                                                     Vec3 target, Axis axis, Space space,
                                                     Callback onEnd, Settings settings) {
    return RotateTo(owner, role, time, owner.GetNode(), target, axis, space, std::move(onEnd),
                    std::move(settings));
}

CoroutineTemplate::Chain CoroutineTemplate::RotateTo(Behaviour& owner, ChainRole role, float time,
                                                     Node& transform, Vec3 target, Axis axis,
                                                     Space space, Callback onEnd,
                                                     Settings settings) {
    return Chained(
        owner, role,
        RotateRoutine(transform, target, time, axis, space, std::move(onEnd), std::move(settings)));
}

CoroutineItem CoroutineTemplate::Rotate(Behaviour& owner, float time, Vec3 value, Axis axis,
                                        Space space, Callback onEnd, Settings settings) {
    return Rotate(owner, time, owner.GetNode(), value, axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineItem CoroutineTemplate::Rotate(Behaviour& owner, float time, Node& transform, Vec3 value,
                                        Axis axis, Space space, Callback onEnd, Settings settings) {
    // The sum isn't reduced to 0..360, so the sign and size of `value` are kept: 350 + 20 gives
    // 370. The base is the owner's angles, so an owner at y = 90 and a value of 45 send any
    // `transform` to y = 135, whatever its own angle.
    Vec3 target = AnglesIn(owner.GetNode(), space) + value;
    return RotateTo(owner, time, transform, target, axis, space, std::move(onEnd),
                    std::move(settings));
}

// Packs the three numbers into a vector and joins the vector form, so both share one calculation
// of the target.
CoroutineItem CoroutineTemplate::Rotate(Behaviour& owner, float time, float x, float y, float z,
                                        Axis axis, Space space, Callback onEnd, Settings settings) {
    return Rotate(owner, time, owner.GetNode(), Vec3(x, y, z), axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineItem CoroutineTemplate::Rotate(Behaviour& owner, float time, Node& transform, float x,
                                        float y, float z, Axis axis, Space space, Callback onEnd,
                                        Settings settings) {
    return Rotate(owner, time, transform, Vec3(x, y, z), axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineTemplate::Chain CoroutineTemplate::Rotate(Behaviour& owner, ChainRole role, float time,
                                                   Vec3 value, Axis axis, Space space,
                                                   Callback onEnd, Settings settings) {
    return Rotate(owner, role, time, owner.GetNode(), value, axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineTemplate::Chain CoroutineTemplate::Rotate(Behaviour& owner, ChainRole role, float time,
                                                   Node& transform, Vec3 value, Axis axis,
                                                   Space space, Callback onEnd, Settings settings) {
    // Computed when the chain is built, like the start angles. A link doesn't add to the rotation
    // its predecessor leaves behind; both sums use the owner's angles at their own calls.
    Vec3 target = AnglesIn(owner.GetNode(), space) + value;
    return RotateTo(owner, role, time, transform, target, axis, space, std::move(onEnd),
                    std::move(settings));
}

CoroutineTemplate::Chain CoroutineTemplate::Rotate(Behaviour& owner, ChainRole role, float time,
                                                   float x, float y, float z, Axis axis,
                                                   Space space, Callback onEnd, Settings settings) {
    return Rotate(owner, role, time, owner.GetNode(), Vec3(x, y, z), axis, space, std::move(onEnd),
                  std::move(settings));
}

// Control passes from here to the vector form, then RotateTo, RotateRoutine and Chained; a change
// to any of them reaches this form as well.
CoroutineTemplate::Chain CoroutineTemplate::Rotate(Behaviour& owner, ChainRole role, float time,
                                                   Node& transform, float x, float y, float z,
                                                   Axis axis, Space space, Callback onEnd,
                                                   Settings settings) {
    return Rotate(owner, role, time, transform, Vec3(x, y, z), axis, space, std::move(onEnd),
                  std::move(settings));
}
