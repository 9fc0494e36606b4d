/*
 * Builds the concrete tweens and starts them. A factory makes a core that knows how to read its
 * start values and show a given progress; Start then gives it a duration and a target and adds it
 * to the world's TweenSystem. The system and the returned handle share that core, so settings
 * chained on in the same frame are in place before the first update. From then on GoTo drives it:
 * Begin once the delay is over, then Apply with eased progress.
 */
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "host/routine/RecyclingPool.h"
#include "host/scene/World.h"
#include "host/tween/Tween.h"
#include "host/tween/TweenSystem.h"

namespace host {
namespace {

Vec3 Snap(const Vec3& v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

/// A value read once when the tween begins and written every frame, lerped to `to`.
template <class T>
class ValueTween : public TweenCore {
public:
    ValueTween(std::function<T()> get, std::function<void(const T&)> set, T to)
        : _get(std::move(get)), _set(std::move(set)), _to(to) {}

protected:
    void Begin() override { _from = _get(); }
    // Unclamped, so eases that overshoot show it: from 0 to 10, an eased value of 1.1 writes 11.
    void Apply(float eased) override { _set(Math::LerpUnclamped(_from, _to, eased)); }

private:
    std::function<T()> _get;
    std::function<void(const T&)> _set;
    T _from{};
    T _to;
};

// Follows the straight line from the start to the target and adds the height of the arcs to world
// y.
class JumpTween : public TweenCore {
public:
    // With fewer than one jump the progress would be scaled by zero or less, so at least one is
    // made.
    JumpTween(Node& node, const Vec3& to, float power, int jumps, bool snapping)
        : _node(node), _to(to), _power(power), _jumps(jumps < 1 ? 1 : jumps), _snapping(snapping) {}

protected:
    void Begin() override { _from = _node.Position(); }
    void Apply(float eased) override {
        // Each jump is a parabola over its share of the progress: 0 at both ends, _power at its
        // middle.
        float progress = Math::Clamp01(eased) * static_cast<float>(_jumps);
        // With 2 jumps, eased 0.25 gives progress 0.5 and 4 * 0.5 * 0.5 = 1, the full height. At
        // eased 1, progress is 2 and its fraction 0, so the node lands exactly on the target.
        float inJump = progress - std::floor(progress);
        Vec3 position = Math::LerpUnclamped(_from, _to, eased);
        position.y += _power * 4.0f * inJump * (1.0f - inJump);
        _node.SetPosition(_snapping ? Snap(position) : position);
    }

private:
    Node& _node;
    Vec3 _from{0.0f};
    Vec3 _to;
    float _power;
    int _jumps;
    bool _snapping;
};

class RotateTween : public TweenCore {
public:
    RotateTween(Node& node, const Vec3& to, RotateMode mode, bool local)
        : _node(node), _to(to), _mode(mode), _local(local) {}

protected:
    // Takes the start in both forms, as a rotation and as angles; the mode decides in Apply which
    // one is used.
    void Begin() override {
        _fromRotation = _local ? _node.LocalRotation() : _node.Rotation();
        _fromEuler = _local ? _node.LocalEulerAngles() : _node.EulerAngles();
    }
    void Apply(float eased) override {
        // Angles interpolated as numbers keep whole turns: from 0 to 720 degrees, eased 0.25 shows
        // 180. As a rotation, 720 degrees is the same as 0, so Fast would show no turn.
        Quat rotation = _mode == RotateMode::Fast
                            ? Math::Slerp(_fromRotation, Math::Euler(_to), eased)
                            : Math::Euler(Math::LerpUnclamped(_fromEuler, _to, eased));
        if (_local)
            _node.SetLocalRotation(rotation);
        else
            _node.SetRotation(rotation);
    }

private:
    Node& _node;
    Vec3 _to;
    RotateMode _mode;
    bool _local;
    Quat _fromRotation{1, 0, 0, 0};
    Vec3 _fromEuler{0.0f};
};

/// Adds only the change of its own rotation since the last frame, so that it blends with
/// whatever else turns the node.
class BlendableRotateTween : public TweenCore {
public:
    // Turn reads _by and _mode, so both must stay declared before _undoApplied, as members are
    // initialised in that order.
    BlendableRotateTween(Node& node, const Vec3& by, RotateMode mode)
        : _node(node), _by(by), _mode(mode), _undoApplied(glm::inverse(Turn(0.0f))) {}

protected:
    void Apply(float eased) override {
        Quat turn = Turn(eased);
        // Turning 90 degrees about one axis, going from eased 0.5 to 0.6 gives 54 - 45 = 9 degrees
        // for this frame. The step multiplies from the left, so it turns about the world axes, and
        // normalising keeps rounding errors from building up over many frames.
        Quat step = turn * _undoApplied;
        _node.SetRotation(glm::normalize(step * _node.Rotation()));
        _undoApplied = glm::inverse(turn);
    }
    // The next loop counts from no turn again. Without this its first step would take back the
    // whole loop just played; with it, two Restart loops of 90 degrees add up to 180.
    void ResetLoop() override { _undoApplied = glm::inverse(Turn(0.0f)); }
    // The inherited version applies progress 0, which here would turn the node back by all that
    // was added.
    void ShowStart() override {}

private:
    Quat Turn(float progress) const {
        if (_mode == RotateMode::Fast)
            return Math::Slerp(Quat(1, 0, 0, 0), Math::Euler(_by), progress);
        // Scaling the angles keeps full turns: 360 degrees at progress 0.25 is 90.
        return Math::Euler(_by * progress);
    }

    Node& _node;
    Vec3 _by;
    RotateMode _mode;
    // The inverse of the turn applied so far (kept, not worked out again from its progress).
    Quat _undoApplied;
};

/// A tween's state from the recycling pool: tweens are started in frames of play, and a
/// finished one's memory serves the next.
template <class Core, class... Args>
std::shared_ptr<Core> MakeCore(Args&&... args) {
    // allocate_shared takes the core and its reference counts from the pool in one allocation.
    return std::allocate_shared<Core>(PoolAllocator<Core>(), std::forward<Args>(args)...);
}

// The node's own world wins over the current one, so the tween runs in the system that updates
// with its node.
World& WorldOf(const Node& node) {
    World* world = node.GetWorld();
    if (!world) world = World::Current();
    if (!world) throw std::logic_error("A tween needs a world: the node is in none");
    return *world;
}

// A negative duration counts as 0, and such a tween shows its end values on its first step after
// the delay. A null target is allowed: the tween then never ends on account of a destroyed object.
Tween Start(World& world, std::shared_ptr<TweenCore> core, float duration, const Object* target) {
    core->duration = duration < 0.0f ? 0.0f : duration;
    core->SetTarget(target);
    world.System<TweenSystem>().Add(core);
    return Tween(std::move(core));
}

// The lambdas hold the node by reference. Passing it as the target as well is what protects them:
// a tween whose target is gone is dropped before its setter runs. Snapping rounds only the value
// written, so the motion underneath stays exact.
Tween Position(Node& node, const Vec3& to, float duration, bool snapping, bool local) {
    auto get = [&node, local] { return local ? node.LocalPosition() : node.Position(); };
    auto set = [&node, local, snapping](const Vec3& v) {
        Vec3 p = snapping ? Snap(v) : v;
        local ? node.SetLocalPosition(p) : node.SetPosition(p);
    };
    return Start(WorldOf(node), MakeCore<ValueTween<Vec3>>(get, set, to), duration, &node);
}

}  // namespace

Tween Tweens::Move(Node& node, const Vec3& to, float duration, bool snapping) {
    return Position(node, to, duration, snapping, false);
}

Tween Tweens::LocalMove(Node& node, const Vec3& to, float duration, bool snapping) {
    return Position(node, to, duration, snapping, true);
}

Tween Tweens::Jump(Node& node, const Vec3& to, float jumpPower, int numJumps, float duration,
                   bool snapping) {
    return Start(WorldOf(node), MakeCore<JumpTween>(node, to, jumpPower, numJumps, snapping),
                 duration, &node);
}

Tween Tweens::Rotate(Node& node, const Vec3& to, float duration, RotateMode mode) {
    return Start(WorldOf(node), MakeCore<RotateTween>(node, to, mode, false), duration, &node);
}

Tween Tweens::LocalRotate(Node& node, const Vec3& to, float duration, RotateMode mode) {
    return Start(WorldOf(node), MakeCore<RotateTween>(node, to, mode, true), duration, &node);
}

Tween Tweens::BlendableRotateBy(Node& node, const Vec3& by, float duration, RotateMode mode) {
    return Start(WorldOf(node), MakeCore<BlendableRotateTween>(node, by, mode), duration, &node);
}

Tween Tweens::Scale(Node& node, const Vec3& to, float duration) {
    auto get = [&node] { return node.LocalScale(); };
    auto set = [&node](const Vec3& v) { node.SetLocalScale(v); };
    return Start(WorldOf(node), MakeCore<ValueTween<Vec3>>(get, set, to), duration, &node);
}

// Without a target nothing ties the tween to the life of what `get` and `set` use, so the caller
// must keep that alive until the tween ends or is killed.
Tween Tweens::To(World& world, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, const Object* target) {
    auto setValue = [set = std::move(set)](const float& v) { set(v); };
    return Start(world, MakeCore<ValueTween<float>>(std::move(get), setValue, to), duration,
                 target);
}

// Skips Start, since a sequence takes its length from the tweens placed in it and its targets from
// them too. If still empty at its first update, it has length 0, completes and is dropped.
Sequence Tweens::NewSequence(World& world) {
    auto core = MakeCore<SequenceCore>();
    world.System<TweenSystem>().Add(core);
    return Sequence(std::move(core));
}

// Searches one world only: that of the node, or of the behaviour's node, else the current one. The
// tweens are just marked as killed, without their completion callbacks, and leave the list at the
// system's next update. With no world at all nothing happens.
void Tweens::Kill(const Object& target) {
    World* world = nullptr;
    if (auto* node = dynamic_cast<const Node*>(&target)) world = node->GetWorld();
    if (auto* behaviour = dynamic_cast<const Behaviour*>(&target))
        world = behaviour->GetNode().GetWorld();
    if (!world) world = World::Current();
    if (world) world->System<TweenSystem>().KillTarget(target);
}

}  // namespace host
