/*
 * Ties the button's usability to the panel's fade. The button, wired to Hide by Init, leads
 * through the base fade to the derived panel's Hidden.
 */
#include "game/ui/panels/ResultPanelUI.h"

#include "game/flow/GameC.h"

namespace Velmar::UI {

void ResultPanelUI::OnStart() {
    if (GameC* game = GameC::Instance()) game->OnInitComplite.Add(this, &ResultPanelUI::Init);
}

void ResultPanelUI::OnDestroy() {
    if (GameC::Exists()) GameC::Instance()->OnInitComplite.Remove(this, &ResultPanelUI::Init);
}

void ResultPanelUI::Init() {
    ActionButton().onClick.Add(this, &ResultPanelUI::Hide);
}

void ResultPanelUI::Show() {
    CanvasGroupUI::Show();
    ActionButton().SetInteractable(true);
}

void ResultPanelUI::Hide() {
    CanvasGroupUI::Hide();
    // Disabled before Hidden runs, so a second press during the fade cannot take the game on
    // twice.
    ActionButton().SetInteractable(false);
    Hidden();
}

}  // namespace Velmar::UI
