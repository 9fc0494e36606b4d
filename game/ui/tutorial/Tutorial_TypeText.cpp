/*
 * Types a label's text step by step. Play keeps the full text from its first call, splits it into
 * characters, empties the label and appends one character per repeat.
 */
#include "game/ui/tutorial/Tutorial_TypeText.h"

#include <vector>

#include "game/support/CoroutineTemplate.h"
#include "host/content/Registry.h"

namespace Velmar::UI {
namespace {

/// The UTF-8 characters of a text, each as its own string.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (unsigned char byte : text) {
        // A continuation byte (10xxxxxx) joins the string before it, so C3 A9 stays whole; at the
        // very start it opens one, because back() needs an element.
        if ((byte & 0xC0) != 0x80 || characters.empty()) characters.emplace_back();
        characters.back() += static_cast<char>(byte);
    }
    return characters;
}

}  // namespace

void Tutorial_TypeText::Play() {
    TutorialItem::Play();
    if (!_fullText) _fullText = text->GetText();
    std::vector<std::string> characters = Characters(*_fullText);
    text->SetText("");
    int count = static_cast<int>(characters.size());
    // FullTime shares the time out, 2 s over 10 characters giving 0.2 s each; the count test
    // avoids dividing by zero.
    float interval =
        timeType == TimeType::FullTime && count > 0 ? time / static_cast<float>(count) : time;
    CoroutineTemplate::RepeatCoroutine(*this, count, interval, [this, characters](int i) {
        text->SetText(text->GetText() + characters[static_cast<std::size_t>(i)]);
    });
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::Tutorial_TypeText, "Tutorial_TypeText")
