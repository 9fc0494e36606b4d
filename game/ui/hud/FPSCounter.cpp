/*
 * Runs one endless routine that tallies frames and frame time, unless OnStart switches the counter
 * off first.
 */
#include "game/ui/hud/FPSCounter.h"

#include "game/flow/QAConsole.h"
#include "host/content/Registry.h"
#include "host/scene/Time.h"

namespace Velmar::UI {

void FPSCounter::OnStart() {
    if (testersOnly && !QAConsole::Available()) {
        // The label may sit on another node, so it is switched off separately from this one.
        if (counterText) counterText->GetNode().SetActive(false);
        GetNode().SetActive(false);
        return;
    }
    StartRoutine(Counting());
}

host::Routine FPSCounter::Counting() {
    // Counts the frames of each second and shows the count, one second after another.
    int count = 0;
    float elapsed = 0.0f;
    for (;;) {
        co_await host::WaitFrame{};
        elapsed += host::Time::DeltaTime();
        ++count;
        // With frames of 0.3 s the fourth brings elapsed to 1.2 and 4 is shown; the extra 0.2 is
        // dropped.
        if (elapsed >= 1.0f) {
            counterText->SetText(std::to_string(count));
            count = 0;
            elapsed = 0.0f;
        }
    }
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::FPSCounter, "FPSCounter")
