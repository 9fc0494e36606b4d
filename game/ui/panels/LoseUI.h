#pragma once
// The lose panel: fades in at a loss; its restart button fades it out and restarts the level.
#include "game/ui/kit/CanvasGroupUI.h"
#include "host/ui/Button.h"

namespace Velmar::UI {

class LoseUI : public CanvasGroupUI {
public:
    host::Ref<host::Button> restartButton;

    /// Wires the restart button (run on the game's start-up).
    void Init();
    void Show() override;
    /// Also the restart button's action.
    void Hide() override;

    /// Takes the place of the base's first-frame step: the panel keeps its scene state.
    void OnStart() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& t) {
        CanvasGroupUI::Reflect(t);
        t.Field("restartButton", &LoseUI::restartButton);
    }
};

}  // namespace Velmar::UI
