#pragma once
// Rich text: plain text with <color=...>, <b> and <size=...> tags, split into styled runs.
//   <color=#RGB>, <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red> ... </color>
//   <b> ... </b>
//   <size=48> (canvas units), <size=150%> (of the enclosing size) ... </size>
// Tags nest; a closing tag ends the innermost open tag of its kind.  Anything that is not one of
// these tags (a lone "<", an unknown tag, a malformed value) stays in the text as written.
#include <string>
#include <vector>

#include "host/math/Math.h"

namespace host {

struct TextRun {
    std::string text;  ///< UTF-8, tags removed
    Color color{1.0f};
    bool bold = false;
    float size = 36.0f;  ///< canvas units

    bool operator==(const TextRun&) const = default;
};

struct TextStyle {
    Color color{1.0f};
    bool bold = false;
    float size = 36.0f;
};

class RichText {
public:
    /// The runs of `text`, adjacent runs of one style merged; a tag colour keeps `base`'s alpha
    /// multiplied by its own.
    static std::vector<TextRun> Parse(const std::string& text, const TextStyle& base);
    /// The text without its tags.
    static std::string Plain(const std::string& text);
};

}  // namespace host
