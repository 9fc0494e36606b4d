#pragma once
// A button: pressed by a pointer that goes down on it and comes up still over it, while it is
// interactable (and every canvas group above it is).  A press raises the sound cue "click" on
// the button's node (see SoundEffect), then runs the scene's click actions and the code's
// onClick callbacks.
#include <vector>

#include "host/core/Event.h"
#include "host/input/Pointer.h"
#include "host/scene/Behaviour.h"
#include "host/ui/ClickAction.h"

namespace host {

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    std::vector<ClickAction> clickActions;  ///< set in scene files
    Event<> onClick;                        ///< added by code

    /// Whether a press would be taken now (interactable, active, groups interactable).
    bool IsInteractable() const;
    /// Runs the click actions and onClick if the button is interactable.
    void Click();
    void SetInteractable(bool value) { interactable = value; }
    /// Whether a pointer went down on the button and has not come up yet.
    bool IsHeld() const { return _held; }
    /// Multiplier for the colour of the graphics on the button's node: dimmed while held down,
    /// faded while not interactable.
    Color Tint() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDisable() override { _held = false; }

    template <class B>
    static void Reflect(B& t) {
        t.Field("interactable", &Button::interactable);
        t.Field("clickActions", &Button::clickActions);
    }

private:
    bool _held = false;
};

}  // namespace host
