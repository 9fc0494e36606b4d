#pragma once
// An animated "Loading" text: no dot, then one, two and three dots, dotsSpeed dots a second.
#include <string>

#include "host/scene/Behaviour.h"
#include "host/ui/Label.h"

namespace Velmar::UI {

class LoadingScreen : public host::Behaviour {
public:
    host::Ref<host::Label> loadingTMP;
    std::string loadingText = "Loading";
    float dotsSpeed = 1.0f;  ///< dots per second

    void OnUpdate() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("loadingTMP", &LoadingScreen::loadingTMP);
        t.Field("loadingText", &LoadingScreen::loadingText);
        t.Field("dotsSpeed", &LoadingScreen::dotsSpeed);
    }
};

}  // namespace Velmar::UI
