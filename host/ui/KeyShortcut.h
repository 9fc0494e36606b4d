#pragma once
// A keyboard (or game controller) shortcut for the button on the same node: one of its keys
// going down presses the button as a click would, while the button is interactable (so never
// on a hidden panel or during a fade-out that disabled it) and no text field has the keyboard
// focus.  Keys are named as in host/input/Keys.h: "keys": ["Return", "Space", "ControllerA"].
#include <string>
#include <vector>

#include "host/scene/Behaviour.h"

namespace host {

class KeyShortcut : public Behaviour {
public:
    std::vector<std::string> keys;

    ~KeyShortcut() override { OnDisable(); }

    template <class B>
    static void Reflect(B& t) {
        t.Field("keys", &KeyShortcut::keys);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKey(int key, bool down);

    std::vector<int> _codes;
    World* _world = nullptr;
};

}  // namespace host
