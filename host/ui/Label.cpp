/*
 * Turns a label's text and style into drawable runs, keeping the last parse with the inputs that
 * produced it.
 */
#include "host/ui/Label.h"

#include "host/content/Registry.h"

HOST_COMPONENT(host::Label, "Label")

namespace host {

const std::vector<TextRun>& Label::Runs() const {
    TextStyle style{color, bold, fontSize};
    // Without _parsed, an empty text in the default style would match the unfilled cache.
    bool same = _parsed && _parsedText == text && _parsedStyle.color == style.color &&
                _parsedStyle.bold == style.bold && _parsedStyle.size == style.size;
    if (!same) {
        _runs = RichText::Parse(text, style);
        _parsedText = text;
        _parsedStyle = style;
        _parsed = true;
    }
    // Refers to the cache itself, so a later reparse replaces what the caller holds.
    return _runs;
}

}  // namespace host
