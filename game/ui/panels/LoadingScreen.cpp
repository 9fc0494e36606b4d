/*
 * Rebuilds the label every frame from the clock alone, so no animation state is kept between
 * frames.
 */
#include "game/ui/panels/LoadingScreen.h"

#include <cmath>

#include "host/content/Registry.h"
#include "host/scene/Time.h"

namespace Velmar::UI {

void LoadingScreen::OnUpdate() {
    std::string text = loadingText;
    loadingTMP->SetText(text);
    // The remainder by 4 gives 0 to 3 dots: at speed 1, 2.7 seconds shows two, and 4 seconds
    // starts again with none.
    int dots =
        static_cast<int>(std::floor(std::fmod(host::Time::TimeSinceStart() * dotsSpeed, 4.0f)));
    for (int i = 0; i < dots; ++i) {
        text += ".";
        loadingTMP->SetText(text);
    }
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::LoadingScreen, "LoadingScreen")
