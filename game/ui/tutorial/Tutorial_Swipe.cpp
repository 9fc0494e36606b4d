/*
 * Loops a hand that leaves the centre while fading out, first to one side, then to the other. Play
 * repeats PlayOnce, whose two linked tweens set pivot and alpha together through Place.
 */
#include "game/ui/tutorial/Tutorial_Swipe.h"

#include "game/support/CoroutineTemplate.h"
#include "host/content/Registry.h"
#include "host/ui/RectTransform.h"

namespace Velmar::UI {

void Tutorial_Swipe::Play() {
    TutorialItem::Play();
    CoroutineTemplate::RepeatCoroutine(*this, moveTime, [this](int) { PlayOnce(); });
}

void Tutorial_Swipe::PlayOnce() {
    using T = CoroutineTemplate;
    T::Settings eased(false, 0.0f, false, false, 0.0f, T::EaseInOutCurve());
    float half = moveTime / 2.0f;
    // At v = 0.5 the first tween gives pivot 0.25 and the second 0.75, both at half alpha; the
    // jump back to 0.5 comes once the alpha has reached 0.
    T::LerpCoroutine(
        *this, ChainRole::Head, half, 1.0f, 0.0f, [this](float v) { Place(v / 2.0f, v); }, {},
        eased)
        ->Then(*T::LerpCoroutine(
            *this, ChainRole::Link, half, 0.0f, 1.0f,
            [this](float v) { Place(0.5f + v / 2.0f, 1.0f - v); }, {}, eased));
}

void Tutorial_Swipe::Place(float pivotX, float alpha) {
    hand->GetComponent<host::RectTransform>()->pivot = {pivotX, 0.5f};
    hand->SetAlpha(alpha);
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::Tutorial_Swipe, "Tutorial_Swipe")
