#pragma once
// A rich text label: `text` with the tags of RichText, drawn in `color` at `fontSize`, with an
// optional outline of `outlineColor` (its alpha times the label's) `outlineWidth` wide around
// every glyph, so that the text reads over any background.
#include <string>
#include <vector>

#include "host/content/FieldCodec.h"
#include "host/ui/Graphic.h"
#include "host/ui/RichText.h"

namespace host {

enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAlignment> {
    static constexpr const char* names[] = {"Left", "Center", "Right"};
};

class Label : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;  ///< canvas units
    bool bold = false;
    /// Horizontal placement in the node's rectangle; lines are centred vertically.
    TextAlignment alignment = TextAlignment::Center;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  ///< canvas units; 0 draws no outline

    /// Labels let the pointer through unless told otherwise.
    Label() { raycastTarget = false; }

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }
    /// The text without tags.
    std::string PlainText() const { return RichText::Plain(text); }
    /// The styled runs to draw, parsed again only when the text or its style changed (a label
    /// is drawn every frame).
    const std::vector<TextRun>& Runs() const;

    template <class B>
    static void Reflect(B& t) {
        Graphic::Reflect(t);
        t.Field("text", &Label::text);
        t.Field("fontSize", &Label::fontSize);
        t.Field("bold", &Label::bold);
        t.Field("alignment", &Label::alignment);
        t.Field("outlineColor", &Label::outlineColor);
        t.Field("outlineWidth", &Label::outlineWidth);
    }

private:
    // The last parse and what it was made from.
    mutable std::vector<TextRun> _runs;
    mutable std::string _parsedText;
    mutable TextStyle _parsedStyle;
    mutable bool _parsed = false;
};

}  // namespace host
