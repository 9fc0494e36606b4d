#pragma once
// The debug log window shown on the interface: its latest entries, one line each as
// "[category] key: value" in the entry's colour, switched on and off by a key.
#include "host/scene/Behaviour.h"
#include "host/ui/Label.h"

namespace host {

class World;

class DebugLogOverlay : public Behaviour {
public:
    static constexpr int KeyF3 = 1073741884;  ///< the window's code of F3

    Ref<Label> text;  ///< the label that lists the entries; switched on while shown
    int toggleKey = KeyF3;
    int maxEntries = 12;
    bool visible = false;

    void Toggle();

    void OnStart() override;
    void OnUpdate() override;
    ~DebugLogOverlay() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("text", &DebugLogOverlay::text);
        t.Field("toggleKey", &DebugLogOverlay::toggleKey);
        t.Field("maxEntries", &DebugLogOverlay::maxEntries);
        t.Field("visible", &DebugLogOverlay::visible);
    }

private:
    void Refresh();

    World* _world = nullptr;
    int _keyListener = 0;
    std::size_t _shownAddedCount = static_cast<std::size_t>(-1);
};

}  // namespace host
