/*
 * Polls the button each update and starts a tween only when the held state changes.
 */
#include "game/ui/kit/PressFeedback.h"

#include "host/content/Registry.h"
#include "host/tween/Tween.h"

namespace Velmar::UI {
namespace {

constexpr float PressSeconds = 0.06f;
constexpr float ReleaseSeconds = 0.25f;

}  // namespace

void PressFeedback::OnStart() {
    _button = GetComponent<host::Button>();
    // Both tweens aim at values taken from this one reading, so quick presses cannot add up: a
    // rest scale of 2 shrinks to 1.8 at 0.9, then returns to 2.
    _restScale = GetNode().LocalScale();
}

void PressFeedback::OnUpdate() {
    bool held = _button && _button->IsHeld();
    if (held == _held) return;
    _held = held;
    host::Node& node = GetNode();
    host::Tweens::Kill(node);
    if (held)
        host::Tweens::Scale(node, _restScale * pressedScale, PressSeconds)
            .SetEase(host::Ease::OutQuad);
    else
        host::Tweens::Scale(node, _restScale, ReleaseSeconds).SetEase(host::Ease::OutBack);
}

void PressFeedback::OnDisable() {
    // A panel switched off mid-press comes back at its resting size.
    host::Tweens::Kill(GetNode());
    GetNode().SetLocalScale(_restScale);
    // A button still held after re-enabling then counts as a new press.
    _held = false;
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::PressFeedback, "PressFeedback")
