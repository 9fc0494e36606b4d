#pragma once
// Handles of playing tweens and the factories that start them:
//
//   Tweens::Jump(node, target, 2.0f, 1, 0.5f).SetEase(Ease::Linear).OnComplete([] { ... });
//   Sequence s = Tweens::NewSequence(world);
//   s.Append(Tweens::BlendableRotateBy(node, {0, 360, 0}, 2.0f, RotateMode::FastBeyond360));
//   s.SetLoops(-1);
//
// A tween plays by itself from the next frame; the default ease is OutQuad (sequences: Linear).
// Handles may outlive their tween: calls on a finished tween change nothing.
#include <functional>
#include <memory>

#include "host/math/Math.h"
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/tween/TweenCore.h"

namespace host {

class World;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    /// `loops` plays in all; -1 plays without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Seconds to wait before the first loop (start values are taken after it).
    Tween& SetDelay(float seconds);
    /// Called once when the tween reaches its end (not when killed or when its target dies).
    Tween& OnComplete(std::function<void()> callback);
    /// Stops the tween where it is; with `complete`, first jumps to its end (and calls back).
    void Kill(bool complete = false);
    /// Still playing: not finished, not killed, target alive.
    bool IsActive() const;
    /// Reached its end.
    bool IsComplete() const { return _core && _core->complete; }
    /// Seconds of one loop.
    float Duration() const;
    /// A wait for a routine: `co_await tween.WaitForCompletion();` resumes once the tween has
    /// ended (completed, killed or dropped with its target).
    WaitUntil WaitForCompletion() const;
    const std::shared_ptr<TweenCore>& Core() const { return _core; }

protected:
    std::shared_ptr<TweenCore> _core;
};

/// Tweens placed on one timeline, played as one tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core)
        : Tween(core), _sequence(std::move(core)) {}

    /// Places `tween` after everything placed so far.
    Sequence& Append(const Tween& tween);
    /// Places `tween` at the start of the tween placed last, so both play together.
    Sequence& Join(const Tween& tween);
    /// Places `tween` at `seconds` from the sequence's start.
    Sequence& Insert(float seconds, const Tween& tween);
    /// Adds a pause after everything placed so far.
    Sequence& AppendInterval(float seconds);

private:
    std::shared_ptr<SequenceCore> _sequence;
};

struct Tweens {
    /// Moves the node's world position to `to` over `duration` seconds.
    static Tween Move(Node& node, const Vec3& to, float duration, bool snapping = false);
    /// Moves the node's local position.
    static Tween LocalMove(Node& node, const Vec3& to, float duration, bool snapping = false);
    /// Throws the node (world position) to `to` in `numJumps` arcs `jumpPower` world units high;
    /// `snapping` rounds the position to whole units.
    static Tween Jump(Node& node, const Vec3& to, float jumpPower, int numJumps, float duration,
                      bool snapping = false);
    /// Turns the node's world rotation to the Euler angles `to` (degrees).
    static Tween Rotate(Node& node, const Vec3& to, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Node& node, const Vec3& to, float duration,
                             RotateMode mode = RotateMode::Fast);
    /// Turns the node by the Euler angles `by` (degrees, world axes), adding to every other
    /// rotation the node receives meanwhile (other tweens, code).
    static Tween BlendableRotateBy(Node& node, const Vec3& by, float duration,
                                   RotateMode mode = RotateMode::FastBeyond360);
    /// Scales the node's local scale to `to`.
    static Tween Scale(Node& node, const Vec3& to, float duration);
    /// Animates any float through a getter and a setter; ends with `target` when one is given.
    static Tween To(World& world, std::function<float()> get, std::function<void(float)> set,
                    float to, float duration, const Object* target = nullptr);
    /// Animates the fill amount (0..1) of an image-like component (with `fillAmount`).
    template <class Fillable>
    static Tween FillAmount(Fillable& image, float to, float duration) {
        return To(
            image.GetWorld(), [&image] { return image.fillAmount; },
            [&image](float value) { image.fillAmount = value; }, Math::Clamp01(to), duration,
            &image);
    }
    /// Fades the alpha of a component with a `color` (a text label, a graphic) to `alpha`.
    template <class Colored>
    static Tween Fade(Colored& graphic, float alpha, float duration) {
        return To(
            graphic.GetWorld(), [&graphic] { return graphic.color.a; },
            [&graphic](float value) { graphic.color.a = value; }, alpha, duration, &graphic);
    }
    /// A new, empty sequence of `world`; place its tweens in the frame it is made, as it plays
    /// by itself from the next frame.
    static Sequence NewSequence(World& world);
    /// Kills every tween that animates `target` (a node or a component).
    static void Kill(const Object& target);
};

}  // namespace host
