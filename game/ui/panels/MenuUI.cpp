/*
 * Routes the level's result to a panel. It subscribes in two steps: OnStart waits for the game's
 * initialisation event, and only then does Init hook the level's end.
 */
#include "game/ui/panels/MenuUI.h"

#include "game/flow/GameC.h"

HOST_COMPONENT(MenuUI, "MenuUI")

void MenuUI::OnStart() {
    if (GameC* game = GameC::Instance()) game->OnInitComplite.Add(this, &MenuUI::Init);
}

void MenuUI::Init() {
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Add(this, &MenuUI::OnLevelEnd);
}

void MenuUI::OnDestroy() {
    // Both handlers are removed, whether or not Init has run.
    if (!GameC::Exists()) return;
    GameC::Instance()->OnInitComplite.Remove(this, &MenuUI::Init);
    GameC::Instance()->OnLevelEnd.Remove(this, &MenuUI::OnLevelEnd);
}

void MenuUI::OnLevelEnd(bool playerWon) {
    if (playerWon)
        winUI->Show();
    else
        loseUI->Show();
}
