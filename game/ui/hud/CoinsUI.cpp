/*
 * Waits for the game's OnInitComplite before touching the saved coins, then lets each change of
 * the stored value rewrite the label.
 */
#include "game/ui/hud/CoinsUI.h"

#include "game/flow/GameC.h"
#include "game/save/SaveLoadSystem.h"
#include "host/content/Registry.h"

namespace Velmar::UI {

void CoinsUI::OnStart() {
    if (GameC* game = GameC::Instance()) game->OnInitComplite.Add(this, &CoinsUI::Init);
}

void CoinsUI::Init() {
    StoredValue<int>& coins = SLS::Data().Game.Coins;
    coins.OnValueChanged.Add(this, &CoinsUI::SetCoinsText);
    // The event reports later changes only, so the present value is shown by hand.
    SetCoinsText(coins.Value());
}

void CoinsUI::OnDestroy() {
    // The game and the save system may each be gone already, so each is checked separately.
    if (GameC::Exists()) GameC::Instance()->OnInitComplite.Remove(this, &CoinsUI::Init);
    if (SaveLoadSystem::Exists())
        SLS::Data().Game.Coins.OnValueChanged.Remove(this, &CoinsUI::SetCoinsText);
}

void CoinsUI::SetCoinsText(int coinsCount) {
    coinsText->SetText(std::to_string(coinsCount));
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::CoinsUI, "CoinsUI")
