/*
 * Supplies the lose panel's follow-up: once the inherited Hide has disabled the button, Hidden
 * restarts the level.
 */
#include "game/ui/panels/LoseUI.h"

#include "game/flow/GameC.h"
#include "host/content/Registry.h"

namespace Velmar::UI {

void LoseUI::Hidden() {
    if (GameC* game = GameC::Instance()) game->RestartLevel();
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::LoseUI, "LoseUI")
