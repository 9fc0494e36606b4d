#pragma once
// A one-line text input field.  A pointer down on it gives it the keyboard focus (a pointer
// down anywhere else takes the focus away); while focused, key presses type printable
// characters, Backspace deletes the last character and Enter submits.  The field shows its text
// in `textComponent`.
#include <string>

#include "host/content/FieldCodec.h"
#include "host/core/Event.h"
#include "host/input/Keys.h"
#include "host/input/Pointer.h"
#include "host/scene/Behaviour.h"
#include "host/ui/Label.h"

namespace host {

enum class ContentType { Standard, IntegerNumber };

template <>
struct EnumNames<ContentType> {
    static constexpr const char* names[] = {"Standard", "IntegerNumber"};
};

class InputField : public Behaviour, public IPointerDownHandler {
public:
    std::string text;
    /// IntegerNumber accepts digits and one leading minus sign only.
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  ///< 0: no limit
    Ref<Label> textComponent;

    Event<std::string> onValueChanged;
    Event<std::string> onSubmit;

    /// Replaces the whole text (no filtering) and shows it.
    void SetText(std::string value);
    /// Types characters as the keyboard would, dropping those the content type refuses.
    void Type(const std::string& characters);
    void Backspace();
    void Submit();

    bool IsFocused() const { return _focused; }
    void Focus();
    void Unfocus();

    void OnPointerDown(const PointerEventData& data) override;
    void OnStart() override { ShowText(); }
    void OnDisable() override { Unfocus(); }
    ~InputField() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("text", &InputField::text);
        t.Field("contentType", &InputField::contentType);
        t.Field("characterLimit", &InputField::characterLimit);
        t.Field("textComponent", &InputField::textComponent);
    }

private:
    bool Accepts(char c) const;
    void OnKey(int key, bool down);
    void ShowText();
    void Changed();

    bool _focused = false;
    int _keyListener = 0;
    World* _world = nullptr;
};

}  // namespace host
