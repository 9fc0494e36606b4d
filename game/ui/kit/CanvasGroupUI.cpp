#include "game/ui/kit/CanvasGroupUI.h"

#include "game/support/CoroutineTemplate.h"
#include "host/content/Registry.h"

namespace Velmar::UI {

void CanvasGroupUI::OnCreate() {
    canvasGroup = GetComponent<host::CanvasGroup>();
}

void CanvasGroupUI::OnStart() {
    canvasGroup->alpha = 0.0f;
    if (hideOnInit) content->SetActive(false);
}

void CanvasGroupUI::Show() {
    content->SetActive(true);
    StopAllRoutines();
    CoroutineTemplate::LerpCoroutine(*this, fadeTime, canvasGroup->alpha, 1.0f,
                                     [this](float alpha) { SetAlpha(alpha); });
}

void CanvasGroupUI::Hide() {
    StopAllRoutines();
    CoroutineTemplate::LerpCoroutine(
        *this, fadeTime, canvasGroup->alpha, 0.0f, [this](float alpha) { SetAlpha(alpha); },
        [this] { content->SetActive(false); });
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::CanvasGroupUI, "CanvasGroupUI")
