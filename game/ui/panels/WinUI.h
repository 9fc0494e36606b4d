#pragma once
// The win panel: fades in at a win with its celebration effects; its continue button fades it
// out and goes on to the next level.  Its progress bar shows how far the level's house is
// built (slots filled of all).
#include <vector>

#include "game/ui/kit/ProgressBar.h"
#include "game/ui/panels/ResultPanelUI.h"
#include "host/particles/ParticleSystem.h"

namespace Velmar::UI {

class WinUI : public ResultPanelUI {
public:
    std::vector<host::Ref<host::ParticleSystem>> effects;  ///< the celebration
    host::Ref<host::Button> continueButton;
    host::Ref<ProgressBar> houseProgress;  ///< none: no progress shown

    /// Plays every celebration effect, in list order.
    void PlayEffects();
    void Show() override;

    template <class B>
    static void Reflect(B& t) {
        CanvasGroupUI::Reflect(t);
        t.Field("effects", &WinUI::effects);
        t.Field("continueButton", &WinUI::continueButton);
        t.Field("houseProgress", &WinUI::houseProgress);
    }

protected:
    host::Button& ActionButton() override { return *continueButton; }
    void Hidden() override;

private:
    void ShowHouseProgress();
};

}  // namespace Velmar::UI
