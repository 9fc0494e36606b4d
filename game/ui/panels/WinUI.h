#pragma once
// The win panel: fades in at a win with its celebration effects; its continue button fades it
// out and goes on to the next level.  Its progress bar shows how far the level's house is
// built (slots filled of all).
#include <vector>

#include "game/ui/kit/CanvasGroupUI.h"
#include "game/ui/kit/ProgressBar.h"
#include "host/particles/ParticleSystem.h"
#include "host/ui/Button.h"

namespace Velmar::UI {

class WinUI : public CanvasGroupUI {
public:
    std::vector<host::Ref<host::ParticleSystem>> effects;  ///< the celebration
    host::Ref<host::Button> continueButton;
    host::Ref<ProgressBar> houseProgress;  ///< none: no progress shown

    /// Plays every celebration effect, in list order.
    void PlayEffects();
    /// Wires the continue button (run on the game's start-up).
    void Init();
    void Show() override;
    /// Also the continue button's action.
    void Hide() override;

    /// Takes the place of the base's first-frame step: the panel keeps its scene state.
    void OnStart() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& t) {
        CanvasGroupUI::Reflect(t);
        t.Field("effects", &WinUI::effects);
        t.Field("continueButton", &WinUI::continueButton);
        t.Field("houseProgress", &WinUI::houseProgress);
    }

private:
    void ShowHouseProgress();
};

}  // namespace Velmar::UI
