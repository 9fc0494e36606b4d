#pragma once
// A prepared effect that animates a node for `duration` seconds along `curve` (normalised time
// 0..1 → curve value), the curve's 0 and 1 remapped to remapZero and remapOne.  Subclasses say
// what the value animates (ScaleFeedback, RotationFeedback).  Time is scaled game time.
#include "host/content/AnimationCurveCodec.h"
#include "host/math/AnimationCurve.h"
#include "host/scene/Behaviour.h"

namespace host {

class Feedback : public Behaviour {
public:
    Ref<Node> animateTarget;  ///< the node animated; empty (or destroyed): this node
    float duration = 0.3f;    ///< seconds
    /// Over normalised time; the default rises to 1 at the middle and rests at 0 at both ends.
    AnimationCurve curve = AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    float remapZero = 0.0f;  ///< value shown where the curve is 0
    float remapOne = 1.0f;   ///< value shown where the curve is 1

    /// Plays from the start; `intensity` scales the excursion from remapZero.  The punches act on
    /// their target wherever it is: `position` is where the effect happens, for effects that use
    /// it.
    void PlayFeedbacks(const Vec3& position, float intensity = 1.0f);
    /// Plays at this node's position with intensity 1.
    void PlayFeedbacks() { PlayFeedbacks(GetNode().Position()); }
    /// Stops where it is.
    void StopFeedbacks() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    /// The remapped value at normalised time t for an intensity.
    float ValueAt(float t, float intensity = 1.0f) const;

    void OnUpdate() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("animateTarget", &Feedback::animateTarget);
        t.Field("duration", &Feedback::duration);
        t.Field("curve", &Feedback::curve);
        t.Field("remapZero", &Feedback::remapZero);
        t.Field("remapOne", &Feedback::remapOne);
    }

protected:
    /// Called at play, before the first value is shown; `restarting` while it was still playing.
    virtual void Capture(Node& /*target*/, bool /*restarting*/) {}
    /// Shows one value on the target.
    virtual void Show(Node& target, float value) = 0;

private:
    Node& Target() const;
    void ShowAt(float t);

    float _time = 0.0f;
    float _intensity = 1.0f;
    bool _playing = false;
};

/// Plays every feedback on its node together.
class FeedbackPlayer : public Behaviour {
public:
    /// Plays each Feedback of this node at `position` with `intensity`.
    void PlayFeedbacks(const Vec3& position, float intensity = 1.0f);
    /// Plays at this node's position with intensity 1.
    void PlayFeedbacks() { PlayFeedbacks(GetNode().Position()); }
    void StopFeedbacks();
    /// Whether any of its feedbacks is playing.
    bool IsPlaying() const;
};

}  // namespace host
