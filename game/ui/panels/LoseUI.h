#pragma once
// The lose panel: fades in at a loss; its restart button fades it out and restarts the level.
#include "game/ui/panels/ResultPanelUI.h"

namespace Velmar::UI {

class LoseUI : public ResultPanelUI {
public:
    host::Ref<host::Button> restartButton;

    template <class B>
    static void Reflect(B& t) {
        CanvasGroupUI::Reflect(t);
        t.Field("restartButton", &LoseUI::restartButton);
    }

protected:
    host::Button& ActionButton() override { return *restartButton; }
    void Hidden() override;
};

}  // namespace Velmar::UI
