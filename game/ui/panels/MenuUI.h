#pragma once
// The root of the interface: shows the win or the lose panel when a level ends.
#include "game/flow/MonoSingleton.h"
#include "game/ui/hud/CoinsUI.h"
#include "game/ui/hud/LevelUI.h"
#include "game/ui/panels/LoseUI.h"
#include "game/ui/panels/SettingsUI.h"
#include "game/ui/panels/WinUI.h"

class MenuUI : public MonoSingleton<MenuUI> {
public:
    host::Ref<Velmar::UI::SettingsUI> settingsUI;
    host::Ref<Velmar::UI::WinUI> winUI;
    host::Ref<Velmar::UI::LoseUI> loseUI;
    host::Ref<Velmar::UI::LevelUI> levelUI;
    host::Ref<Velmar::UI::CoinsUI> coinsUI;

    /// Hooks the level's end (run on the game's start-up).
    void Init();
    void OnLevelEnd(bool playerWon);

    void OnStart() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("settingsUI", &MenuUI::settingsUI);
        t.Field("winUI", &MenuUI::winUI);
        t.Field("loseUI", &MenuUI::loseUI);
        t.Field("levelUI", &MenuUI::levelUI);
        t.Field("coinsUI", &MenuUI::coinsUI);
    }
};
