#pragma once
// The text hint: a line of text that types itself, character by character.
#include <optional>
#include <string>

#include "game/ui/tutorial/TutorialItem.h"
#include "host/content/FieldCodec.h"
#include "host/ui/Label.h"

namespace Velmar::UI {

class Tutorial_TypeText : public TutorialItem {
public:
    enum class TimeType { TimeForEachChar = 0, FullTime = 1 };

    host::Ref<host::Label> text;
    float time = 0.0f;  ///< seconds per character, or for the whole text
    TimeType timeType = TimeType::TimeForEachChar;

    void Play() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("text", &Tutorial_TypeText::text);
        t.Field("time", &Tutorial_TypeText::time);
        t.Field("timeType", &Tutorial_TypeText::timeType);
    }

private:
    // The text to type, taken from the label at the first play: a hint dismissed while typing
    // would otherwise leave only its typed part for the next level's play.
    std::optional<std::string> _fullText;
};

}  // namespace Velmar::UI

template <>
struct host::EnumNames<Velmar::UI::Tutorial_TypeText::TimeType> {
    static constexpr const char* names[] = {"TimeForEachChar", "FullTime"};
};
