/*
 * Show and Hide each cancel the fade under way and start another from the current alpha, so a
 * reversal midway does not jump.
 */
#include "game/ui/kit/CanvasGroupUI.h"

#include "game/support/CoroutineTemplate.h"
#include "host/content/Registry.h"
#include "host/tween/Tween.h"

namespace Velmar::UI {
namespace {

constexpr float PopSeconds = 0.35f;

}  // namespace

void CanvasGroupUI::OnCreate() {
    canvasGroup = GetComponent<host::CanvasGroup>();
}

void CanvasGroupUI::OnStart() {
    // Alpha starts at zero even when the content stays on, so the panel is invisible until Show.
    canvasGroup->alpha = 0.0f;
    if (hideOnInit) content->SetActive(false);
}

void CanvasGroupUI::Show() {
    content->SetActive(true);
    // This also drops a pending Hide, whose final step would switch off the content just shown.
    StopAllRoutines();
    CoroutineTemplate::LerpCoroutine(*this, fadeTime, canvasGroup->alpha, 1.0f,
                                     [this](float alpha) { SetAlpha(alpha); });
    PopIn();
}

void CanvasGroupUI::PopIn() {
    if (!popTarget) return;
    host::Node& node = *popTarget;
    // An earlier pop still running would fight over the scale.
    host::Tweens::Kill(node);
    node.SetLocalScale(host::Vec3(popScale));
    host::Tweens::Scale(node, host::Vec3(1.0f), PopSeconds).SetEase(host::Ease::OutBack);
}

void CanvasGroupUI::Hide() {
    StopAllRoutines();
    CoroutineTemplate::LerpCoroutine(
        *this, fadeTime, canvasGroup->alpha, 0.0f, [this](float alpha) { SetAlpha(alpha); },
        [this] { content->SetActive(false); });
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::CanvasGroupUI, "CanvasGroupUI")
