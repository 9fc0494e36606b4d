#pragma once
// The tap hint: a hand that presses while a circle flashes under it.
#include "game/ui/tutorial/TutorialItem.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace Velmar::UI {

class Tutorial_TapToPlay : public TutorialItem {
public:
    host::Ref<host::RectTransform> hand;
    host::Ref<host::Graphic> circle;
    float moveTime = 0.0f;  ///< seconds of the press (and again of the release)
    float interval = 0.0f;  ///< seconds of rest between taps

    void Play() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("hand", &Tutorial_TapToPlay::hand);
        t.Field("circle", &Tutorial_TapToPlay::circle);
        t.Field("moveTime", &Tutorial_TapToPlay::moveTime);
        t.Field("interval", &Tutorial_TapToPlay::interval);
    }

private:
    void PlayOnce();
};

}  // namespace Velmar::UI
