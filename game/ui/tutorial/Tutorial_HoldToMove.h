#pragma once
// The hold hint: a hand that presses, slides left and right about its anchor, and lets go.
#include "game/ui/tutorial/TutorialItem.h"
#include "host/ui/RectTransform.h"

namespace Velmar::UI {

class Tutorial_HoldToMove : public TutorialItem {
public:
    host::Ref<host::RectTransform> hand;
    float moveTime = 0.0f;   ///< seconds of one full slide
    float pressTime = 0.0f;  ///< seconds of the press and of the release
    float interval = 0.0f;   ///< seconds of rest between repetitions

    void Play() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("hand", &Tutorial_HoldToMove::hand);
        t.Field("moveTime", &Tutorial_HoldToMove::moveTime);
        t.Field("pressTime", &Tutorial_HoldToMove::pressTime);
        t.Field("interval", &Tutorial_HoldToMove::interval);
    }

private:
    void PlayOnce();
    void SetPivotX(float x) { hand->pivot = {x, 0.5f}; }
};

}  // namespace Velmar::UI
