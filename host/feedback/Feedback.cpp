/*
 * Runs a feedback from PlayFeedbacks, which captures the target and shows the first value, through
 * OnUpdate, which advances the time until the duration is reached. FeedbackPlayer forwards its
 * calls to the feedbacks on its node.
 */
#include "host/feedback/Feedback.h"

#include "host/content/Registry.h"
#include "host/scene/Time.h"

HOST_COMPONENT(host::FeedbackPlayer, "FeedbackPlayer")

namespace host {

Node& Feedback::Target() const {
    return animateTarget ? *animateTarget : GetNode();
}

float Feedback::ValueAt(float t, float intensity) const {
    // With remapZero 1, remapOne 1.5, a curve value of 1 and intensity 2, this gives 2.
    return remapZero + (remapOne - remapZero) * curve.Evaluate(t) * intensity;
}

void Feedback::PlayFeedbacks(const Vec3& /*position*/, float intensity) {
    // Must come before _playing is set, since the old flag tells Capture whether this is a
    // restart.
    Capture(Target(), _playing);
    _intensity = intensity;
    _time = 0.0f;
    _playing = true;
    ShowAt(0.0f);
}

void Feedback::OnUpdate() {
    if (!_playing) return;
    _time += Time::DeltaTime();
    // Tested before the division below, so a zero duration ends here; the last value shown is
    // exactly the one at 1, however far the frame overshot.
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
    for (Feedback* feedback : GetNode().GetComponents<Feedback>())
        feedback->PlayFeedbacks(position, intensity);
}

void FeedbackPlayer::StopFeedbacks() {
    for (Feedback* feedback : GetNode().GetComponents<Feedback>()) feedback->StopFeedbacks();
}

bool FeedbackPlayer::IsPlaying() const {
    for (Feedback* feedback : GetNode().GetComponents<Feedback>())
        if (feedback->IsPlaying()) return true;
    return false;
}

}  // namespace host
