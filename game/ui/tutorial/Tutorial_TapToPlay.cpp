/*
 * Repeats a tap in which the hand's scaling and the circle's flash are started side by side, not
 * chained.
 */
#include "game/ui/tutorial/Tutorial_TapToPlay.h"

#include "game/support/CoroutineTemplate.h"
#include "host/content/Registry.h"

namespace Velmar::UI {

void Tutorial_TapToPlay::Play() {
    TutorialItem::Play();
    // Hides the circle until its first flash, whatever alpha it had before.
    circle->color = {1.0f, 1.0f, 1.0f, 0.0f};
    CoroutineTemplate::RepeatCoroutine(*this, 2.0f * moveTime + interval,
                                       [this](int) { PlayOnce(); });
}

void Tutorial_TapToPlay::PlayOnce() {
    using T = CoroutineTemplate;
    T::Settings press(false, 0.0f, true, false, 0.0f, T::EaseInOutCurve());
    T::ScaleTo(*this, hand->GetNode(), host::Vec3(0.9f), moveTime, T::Axis::ALL, {}, press);
    // The shares 0.65 and 0.35 add up to one moveTime: 0.26 s and 0.14 s for 0.4 s.
    T::Settings flash(false, 0.65f * moveTime, true, false, 0.0f, T::EaseInOutCurve());
    T::ChangeAlpha(*this, 0.35f * moveTime, *circle, 1.0f, {}, flash);
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::Tutorial_TapToPlay, "Tutorial_TapToPlay")
