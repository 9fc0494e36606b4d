/*
 * Repaints the whole row on each call, so a lower count also empties stars gained before.
 */
#include "game/ui/kit/StarsUI.h"

#include "host/content/Registry.h"

namespace Velmar::UI {

void StarsUI::SetCount(int count) {
    // The signed comparison leaves every star empty for a negative count.
    for (std::size_t i = 0; i < stars.size(); ++i)
        stars[i]->picture = static_cast<int>(i) < count ? starIcon : starBackgroundIcon;
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::StarsUI, "StarsUI")
