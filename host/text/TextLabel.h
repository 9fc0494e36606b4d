#pragma once
// A text label placed in the world on its node (facing the node's forward axis), drawn in
// `color` (alpha included) at `fontSize` world units high, with an optional outline of
// `outlineColor` (its alpha times the label's) `outlineWidth` world units around every glyph.
#include <string>

#include "host/math/Math.h"
#include "host/scene/Behaviour.h"

namespace host {

class TextLabel : public Behaviour {
public:
    std::string text;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  ///< r, g, b, a in [0, 1]
    float fontSize = 1.0f;                ///< world units, height of a line
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  ///< world units; 0 draws no outline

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
        t.Field("outlineColor", &TextLabel::outlineColor);
        t.Field("outlineWidth", &TextLabel::outlineWidth);
    }
};

}  // namespace host
