/*
 * Loops a hand that shrinks, slides to both sides and grows back. Play starts the base item and a
 * repeat whose rounds call PlayOnce, which links five tweens end to end.
 */
#include "game/ui/tutorial/Tutorial_HoldToMove.h"

#include "game/support/CoroutineTemplate.h"
#include "host/content/Registry.h"

namespace Velmar::UI {

void Tutorial_HoldToMove::Play() {
    TutorialItem::Play();
    // The five tweens last 2 * moveTime + 2 * pressTime in all, so interval is pure rest: 1 s,
    // 0.25 s and 0.5 s give 2.5 s of motion every 3 s.
    CoroutineTemplate::RepeatCoroutine(*this, 2.0f * moveTime + 2.0f * pressTime + interval,
                                       [this](int) { PlayOnce(); });
}

void Tutorial_HoldToMove::PlayOnce() {
    using T = CoroutineTemplate;
    T::Settings eased(false, 0.0f, false, false, 0.0f, T::EaseInOutCurve());
    auto slide = [this](float x) { SetPivotX(x); };
    // Each slide starts at the pivot where the one before ended, so the hand does not jump.
    T::ScaleTo(*this, ChainRole::Head, hand->GetNode(), host::Vec3(0.8f), pressTime)
        ->Then(*T::LerpCoroutine(*this, ChainRole::Link, moveTime / 2.0f, 0.5f, 0.0f, slide, {},
                                 eased))
        ->Then(*T::LerpCoroutine(*this, ChainRole::Link, moveTime, 0.0f, 1.0f, slide, {}, eased))
        ->Then(*T::LerpCoroutine(*this, ChainRole::Link, moveTime / 2.0f, 1.0f, 0.5f, slide, {},
                                 eased))
        ->Then(*T::LerpCoroutine(
            *this, ChainRole::Link, pressTime, host::Vec3(0.8f), host::Vec3(1.0f),
            [hand = hand](host::Vec3 scale) { hand->GetNode().SetLocalScale(scale); }));
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::Tutorial_HoldToMove, "Tutorial_HoldToMove")
