#pragma once
// A text label placed in the world on its node (facing the node's forward axis), drawn in
// `color` (alpha included) at `fontSize` world units high.
#include <string>

#include "host/math/Math.h"
#include "host/scene/Behaviour.h"

namespace host {

class TextLabel : public Behaviour {
public:
    std::string text;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  ///< r, g, b, a in [0, 1]
    float fontSize = 1.0f;                ///< world units, height of a line

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }
    float Alpha() const { return color.a; }
    /// Replaces only the alpha of `color`.
    void SetAlpha(float alpha) { color.a = alpha; }

    template <class B>
    static void Reflect(B& t) {
        t.Field("text", &TextLabel::text);
        t.Field("color", &TextLabel::color);
        t.Field("fontSize", &TextLabel::fontSize);
    }
};

}  // namespace host
