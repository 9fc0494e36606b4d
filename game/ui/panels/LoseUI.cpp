#include "game/ui/panels/LoseUI.h"

#include "game/flow/GameC.h"
#include "host/content/Registry.h"

namespace Velmar::UI {

void LoseUI::OnStart() {
    if (GameC* game = GameC::Instance()) game->OnInitComplite.Add(this, &LoseUI::Init);
}

void LoseUI::OnDestroy() {
    if (GameC::Exists()) GameC::Instance()->OnInitComplite.Remove(this, &LoseUI::Init);
}

void LoseUI::Init() {
    restartButton->onClick.Add(this, &LoseUI::Hide);
}

void LoseUI::Show() {
    CanvasGroupUI::Show();
    restartButton->SetInteractable(true);
}

void LoseUI::Hide() {
    CanvasGroupUI::Hide();
    restartButton->SetInteractable(false);
    if (GameC* game = GameC::Instance()) game->RestartLevel();
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::LoseUI, "LoseUI")
