#pragma once
// The swipe hint: a hand that slides to one side fading out, then to the other.
#include "game/ui/tutorial/TutorialItem.h"
#include "host/ui/Graphic.h"

namespace Velmar::UI {

class Tutorial_Swipe : public TutorialItem {
public:
    host::Ref<host::Graphic> hand;
    float moveTime = 0.0f;  ///< seconds of both slides

    void Play() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("hand", &Tutorial_Swipe::hand);
        t.Field("moveTime", &Tutorial_Swipe::moveTime);
    }

private:
    void PlayOnce();
    void Place(float pivotX, float alpha);
};

}  // namespace Velmar::UI
