#pragma once
// Destroys its node `sec` seconds after it is enabled.
#include "host/scene/Behaviour.h"

class AutoDestroy : public host::Behaviour {
public:
    float sec = 1.0f;  ///< lifetime after being enabled, seconds

    void OnEnable() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("sec", &AutoDestroy::sec);
    }
};
