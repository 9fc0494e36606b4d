/*
 * Edits a line of text from key events while focused. Typed characters are filtered and then, like
 * Backspace, go through SetText, which updates the label and raises onValueChanged only when the
 * text differs. Focus registers the field with UiSystem and adds a key listener; Unfocus undoes
 * both, and also runs when the field is disabled or destroyed.
 */
#include "host/ui/InputField.h"

#include "host/content/Registry.h"
#include "host/scene/World.h"
#include "host/ui/UiSystem.h"

namespace host {

void InputField::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    Changed();
}

void InputField::Type(const std::string& characters) {
    std::string typed = text;
    for (char c : characters) {
        if (characterLimit > 0 && static_cast<int>(typed.size()) >= characterLimit) break;
        // A minus is taken only as the first character: typing "1-2" into an empty integer field
        // gives "12".
        if (contentType == ContentType::IntegerNumber && c == '-' && !typed.empty()) continue;
        if (Accepts(c)) typed += c;
    }
    SetText(typed);
}

bool InputField::Accepts(char c) const {
    if (contentType == ContentType::IntegerNumber) return (c >= '0' && c <= '9') || c == '-';
    // Without the cast, UTF-8 bytes of 128 and above would be negative where char is signed, and
    // be refused.
    return static_cast<unsigned char>(c) >= 32 && c != 127;
}

void InputField::Backspace() {
    if (text.empty()) return;
    // Drop a whole UTF-8 character: continuation bytes are 10xxxxxx.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // For "aé", bytes 61 C3 A9, end steps back from 2 to 1 and "a" remains.
    SetText(text.substr(0, end));
}

void InputField::Submit() {
    onSubmit.Raise(text);
}

void InputField::Focus() {
    // A second pass would add another listener and overwrite the id needed to remove the first.
    if (_focused) return;
    _focused = true;
    _world = &GetWorld();
    _world->System<UiSystem>().SetFocus(this);
    _keyListener = _world->OnKey.Add([this](int key, bool down) { OnKey(key, down); });
}

void InputField::Unfocus() {
    if (!_focused) return;
    _focused = false;
    _world->OnKey.Remove(_keyListener);
    if (auto* system = _world->FindSystem<UiSystem>()) system->ClearFocus(this);
}

InputField::~InputField() {
    Unfocus();
}

void InputField::OnPointerDown(const PointerEventData&) {
    if (IsActiveAndEnabled()) Focus();
}

void InputField::OnKey(int key, bool down) {
    if (!down) return;
    if (key == Keys::Backspace)
        Backspace();
    else if (key == Keys::Return || key == Keys::KeypadEnter)
        Submit();
    else if (key >= 32 && key < 127)
        Type(std::string(1, static_cast<char>(key)));
}

void InputField::ShowText() {
    if (Label* label = textComponent.Get()) label->SetText(text);
}

void InputField::Changed() {
    ShowText();
    onValueChanged.Raise(text);
}

}  // namespace host

HOST_COMPONENT(host::InputField, "InputField")
