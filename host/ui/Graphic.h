#pragma once
// Base of everything drawn on the interface canvas that has a colour (images, text labels).
#include "host/math/Math.h"
#include "host/scene/Behaviour.h"

namespace host {

class Graphic : public Behaviour {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  ///< r, g, b, a in [0, 1]
    /// Whether pointer events stop at this graphic (and go to the handlers on it or above it).
    bool raycastTarget = true;

    /// Replaces only the alpha of `color`.
    void SetAlpha(float alpha) { color.a = alpha; }

    template <class B>
    static void Reflect(B& t) {
        t.Field("color", &Graphic::color);
        t.Field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace host
