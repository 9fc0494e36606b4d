/*
 * Turns a pointer press into a click. The down event sets _held if the button is interactable, and
 * the up event calls Click only if it was held and a new raycast still lands on its node or below.
 * Click checks interactability again, so a button disabled in between does nothing.
 */
#include "host/ui/Button.h"

#include "host/audio/SoundEffect.h"
#include "host/content/Registry.h"
#include "host/scene/World.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Graphic.h"
#include "host/ui/UiSystem.h"

namespace host {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

void Button::Click() {
    if (!IsInteractable()) return;
    SoundEffect::Raise(GetNode(), "click");
    for (const ClickAction& action : clickActions) action.Invoke();
    onClick.Raise();
}

Color Button::Tint() const {
    if (!IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (_held) return {0.78f, 0.78f, 0.78f, 1.0f};
    return Color(1.0f);
}

void Button::OnPointerDown(const PointerEventData&) {
    _held = IsInteractable();
}

void Button::OnPointerUp(const PointerEventData& data) {
    bool wasHeld = _held;
    // Cleared before Click runs, so callbacks already see the button as released.
    _held = false;
    if (!wasHeld) return;
    // Released over this button (or something on it), not over another element.
    Graphic* hit = GetWorld().System<UiSystem>().Raycast(data.position);
    if (hit && hit->GetNode().IsDescendantOf(&GetNode())) Click();
}

}  // namespace host

HOST_COMPONENT(host::Button, "Button")
