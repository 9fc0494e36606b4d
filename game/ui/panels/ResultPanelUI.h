#pragma once
// A panel shown at a level's end with one button: the panel fades in with the button usable,
// and the button fades it out and takes the game on (what `Hidden` does: the next level, the
// same level again).
#include "game/ui/kit/CanvasGroupUI.h"
#include "host/ui/Button.h"

namespace Velmar::UI {

class ResultPanelUI : public CanvasGroupUI {
public:
    /// Wires the button to Hide (run on the game's start-up).
    void Init();
    void Show() override;
    /// Also the button's action.
    void Hide() override;

    /// Takes the place of the base's first-frame step: the panel keeps its scene state.
    void OnStart() override;
    void OnDestroy() override;

protected:
    /// The panel's one button.
    virtual host::Button& ActionButton() = 0;
    /// Runs once the panel starts fading out and its button is no longer usable.
    virtual void Hidden() = 0;
};

}  // namespace Velmar::UI
