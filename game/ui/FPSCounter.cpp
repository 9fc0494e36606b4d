/*
 * Counts frames until their summed time reaches a second, shows the count, then starts a new
 * Counting routine before ending, so both tallies begin again from zero.
 */
#include "ui/FPSCounter.h"

#include "host/content/Registry.h"
#include "host/scene/Time.h"

namespace Velmar::UI {

void FPSCounter::OnStart() {
    StartRoutine(Counting());
}

host::Routine FPSCounter::Counting() {
    int count = 0;
    float elapsed = 0.0f;
    for (;;) {
        co_await host::WaitFrame{};
        elapsed += host::Time::DeltaTime();
        ++count;
        if (elapsed >= 1.0f) {
            counterText->SetText(std::to_string(count));
            StartRoutine(Counting());
            co_return;
        }
    }
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::FPSCounter, "FPSCounter")
