/*
 * Runs a timed effect: playing captures the target and shows the first value, then each update
 * advances the time and hands the remapped curve value to the subclass's Show. The player passes
 * its calls on to the feedbacks of its own node.
 */
#include "host/feedback/Feedback.h"

#include "host/content/Registry.h"
#include "host/scene/Time.h"

HOST_COMPONENT(host::FeedbackPlayer, "FeedbackPlayer")

namespace host {

Node& Feedback::Target() const {
    return animateTarget ? *animateTarget : GetNode();
}

// From 1 to 1.5, curve 1 at intensity 2 gives 2.
float Feedback::ValueAt(float t, float intensity) const {
    return remapZero + (remapOne - remapZero) * curve.Evaluate(t) * intensity;
}

void Feedback::PlayFeedbacks(const Vec3& /*position*/, float intensity) {
    // Needs the old _playing, so it comes before the flag is set.
    Capture(Target(), _playing);
    _intensity = intensity;
    _time = 0.0f;
    _playing = true;
    SetUpdateIdle(false);
    ShowAt(0.0f);
}

void Feedback::OnUpdate() {
    if (!_playing) return SetUpdateIdle(true);  // passed by until it plays again
    _time += Time::DeltaTime();
    // Ends exactly at 1 despite overshoot; zero duration never reaches the division.
    if (_time >= duration) {
        _playing = false;
        ShowAt(1.0f);
        return;
    }
    ShowAt(_time / duration);
}

void Feedback::ShowAt(float t) {
    Show(Target(), ValueAt(t, _intensity));
}

void FeedbackPlayer::PlayFeedbacks(const Vec3& position, float intensity) {
    GetNode().ForEachComponent<Feedback>(
        [&](Feedback& feedback) { feedback.PlayFeedbacks(position, intensity); });
}

void FeedbackPlayer::StopFeedbacks() {
    GetNode().ForEachComponent<Feedback>([](Feedback& feedback) { feedback.StopFeedbacks(); });
}

bool FeedbackPlayer::IsPlaying() const {
    // Stays false without feedbacks.
    bool playing = false;
    GetNode().ForEachComponent<Feedback>(
        [&playing](const Feedback& feedback) { playing = playing || feedback.IsPlaying(); });
    return playing;
}

}  // namespace host
