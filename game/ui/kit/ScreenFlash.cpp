/*
 * Shows at most one flash at a time: Flash cancels any running fade and starts Fade, which
 * rewrites the image's alpha each frame. Play reaches the same path through the world's flash.
 */
#include "game/ui/kit/ScreenFlash.h"

#include <algorithm>

#include "host/content/Registry.h"
#include "host/scene/Time.h"
#include "host/scene/World.h"

namespace Velmar::UI {

void ScreenFlash::OnCreate() {
    _image = GetComponent<host::Image>();
}

void ScreenFlash::Play(float peak) {
    host::World* world = host::World::Current();
    if (ScreenFlash* flash = world ? world->FindObjectOfType<ScreenFlash>() : nullptr)
        flash->Flash(peak);
}

void ScreenFlash::Flash(float peak) {
    // A node without an Image ignores flashes.
    if (!_image) return;
    StopAllRoutines();
    StartRoutine(Fade(std::clamp(peak, 0.0f, 1.0f)));
}

host::Routine ScreenFlash::Fade(float peak) {
    // Eases out: bright at once, most of the fade early, a soft tail.
    for (float t = 0.0f; t < fadeTime; t += host::Time::DeltaTime()) {
        // Squaring the remaining share shapes the fade: halfway through, left is 0.5 and alpha is
        // a quarter of the peak.
        float left = 1.0f - t / fadeTime;
        _image->SetAlpha(peak * left * left);
        co_await host::WaitFrame{};
    }
    // The loop ends before its formula reaches zero, so the clear state is set here.
    _image->SetAlpha(0.0f);
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::ScreenFlash, "ScreenFlash")
