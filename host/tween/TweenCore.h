#pragma once
// The state and timing of one tween, shared by the handles (Tween.h) and the TweenSystem.
// A tween's time runs from 0 (start of its delay) to delay + loops × one loop's duration.
// Start values are taken when the tween first reaches the end of its delay.
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "host/scene/Object.h"
#include "host/tween/Ease.h"

namespace host {

/// How a tween with several loops starts each new loop.
enum class LoopType {
    Restart,  ///< back to the start values and play forward again
    Yoyo,     ///< play backward, then forward, and so on
};

template <>
struct EnumNames<LoopType> {
    static constexpr const char* names[] = {"Restart", "Yoyo"};
};

/// How a rotation tween turns to its Euler angles.
enum class RotateMode {
    Fast,           ///< the shortest way, never more than 180 degrees
    FastBeyond360,  ///< the Euler angles are interpolated as numbers: 720 is two full turns
};

template <>
struct EnumNames<RotateMode> {
    static constexpr const char* names[] = {"Fast", "FastBeyond360"};
};

class TweenCore {
public:
    /// Seconds of slack at the end, so that frame times that do not add up exactly still finish.
    static constexpr double EndSlack = 1e-5;
    static constexpr double Endless = std::numeric_limits<double>::infinity();

    virtual ~TweenCore() = default;

    float duration = 0.0f;  ///< seconds of one loop
    float delay = 0.0f;     ///< seconds before the first loop
    Ease ease = Ease::OutQuad;
    int loops = 1;  ///< -1: without end
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;

    bool killed = false;
    bool complete = false;
    bool nested = false;   ///< part of a sequence, driven by it
    int createdFrame = 0;  ///< frame in which it was made; it advances from the next frame
    double elapsed = 0.0;  ///< seconds advanced by the system (top-level tweens)

    /// Seconds of one loop.
    virtual double LoopDuration() const { return duration; }
    /// Delay plus all loops; Endless for endless loops.
    double TotalDuration() const;
    /// Moves the tween to `time` seconds from its beginning and applies it; at the end it
    /// completes and calls onComplete once.
    void GoTo(double time);
    /// Back to the beginning so that it can play again (a sequence replaying its children).
    void Replay();
    bool Begun() const { return _begun; }

    /// The tween animates `target` and ends silently once that object is destroyed.
    void SetTarget(const Object* target);
    bool IsTargeting(const Object& object) const;
    /// Its target (or, for a sequence, every target inside it) has been destroyed.
    virtual bool TargetGone() const;
    /// Kills this tween or the tweens inside it that animate `object`.
    virtual void KillTarget(const Object& object);

protected:
    /// Takes the start values.
    virtual void Begin() {}
    /// Shows the tween at eased progress (0 at the start values, 1 at the end values).
    virtual void Apply(float eased) = 0;
    /// A Restart loop or a replay begins.
    virtual void ResetLoop() {}
    /// A replay shows the start values again (a blendable tween, which adds, shows nothing).
    virtual void ShowStart() { Apply(EaseValue(ease, 0.0f)); }

private:
    float EasedAt(long long loop, float fraction) const;
    long long LoopCount() const;

    const Object* _target = nullptr;
    Ref<const Object> _liveTarget;  // reads as empty once the target is destroyed
    bool _begun = false;
    long long _loop = 0;
};

/// A timeline of tweens: each placed at a start time, played as one tween.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    /// Places `tween` at `start` seconds; it is driven by the sequence from now on.
    void Insert(double start, std::shared_ptr<TweenCore> tween);
    /// The end of the last tween or interval placed.
    double End() const;
    /// The start of the tween placed last (where a joined tween goes).
    double LastStart() const { return _lastStart; }
    void AddInterval(double seconds) { _padEnd = End() + seconds; }

    double LoopDuration() const override { return End(); }
    bool TargetGone() const override;
    void KillTarget(const Object& object) override;

protected:
    void Apply(float eased) override;
    void ResetLoop() override;
    void ShowStart() override {}  // the replayed tweens show their own start values

private:
    struct Placed {
        double start;
        std::shared_ptr<TweenCore> tween;
    };
    std::vector<Placed> _placed;
    double _lastStart = 0.0;
    double _padEnd = 0.0;
    double _shown = 0.0;
};

}  // namespace host
