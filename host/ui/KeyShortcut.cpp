/*
 * Clicks the button on its node when one of the listed keys goes down. Enabling turns the key
 * names into codes and subscribes to the world's key event; disabling unsubscribes.
 */
#include "host/ui/KeyShortcut.h"

#include <algorithm>

#include "host/content/Registry.h"
#include "host/core/Log.h"
#include "host/input/Keys.h"
#include "host/scene/World.h"
#include "host/ui/Button.h"
#include "host/ui/UiSystem.h"

namespace host {

void KeyShortcut::OnEnable() {
    // The names are read afresh on each enable, so codes from the last time must go first.
    _codes.clear();
    for (const std::string& name : keys) {
        int code = Keys::Named(name);
        if (code < 0)
            Log::Warning("KeyShortcut: unknown key '" + name + "'", &GetNode());
        else
            _codes.push_back(code);
    }
    _world = &GetWorld();
    _world->OnKey.Add(this, &KeyShortcut::OnKey);
}

void KeyShortcut::OnDisable() {
    if (_world) _world->OnKey.Remove(this, &KeyShortcut::OnKey);
    // Null marks that nothing is subscribed, so the destructor's OnDisable does nothing after an
    // ordinary disable.
    _world = nullptr;
}

void KeyShortcut::OnKey(int key, bool down) {
    if (!down || std::find(_codes.begin(), _codes.end(), key) == _codes.end()) return;
    auto* ui = _world->FindSystem<UiSystem>();
    if (ui && ui->FocusedField()) return;
    auto* button = GetComponent<Button>();
    if (button && button->IsInteractable()) button->Click();
}

}  // namespace host

HOST_COMPONENT(host::KeyShortcut, "KeyShortcut")
