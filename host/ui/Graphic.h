#pragma once
// Base of everything drawn on the interface canvas that has a colour (images, text labels).
#include "host/math/Math.h"
#include "host/scene/Behaviour.h"

namespace host {

class Graphic : public Behaviour {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  ///< r, g, b, a in [0, 1]

    template <class B>
    static void Reflect(B& t) {
        t.Field("color", &Graphic::color);
    }
};

}  // namespace host
