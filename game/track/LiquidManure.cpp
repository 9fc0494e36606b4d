/*
 * Drives an endless blend shape cycle from a routine started in OnStart, on the renderer fetched
 * in OnCreate.
 */
#include "game/track/LiquidManure.h"

#include "host/content/Registry.h"

HOST_COMPONENT(LiquidManure, "LiquidManure")

void LiquidManure::OnCreate() {
    _meshRenderer = GetComponent<host::SkinnedMeshRenderer>();
}

void LiquidManure::OnStart() {
    StartRoutine(Flow());
}

host::Routine LiquidManure::Flow() {
    float p = 0.0f;
    for (;;) {
        _meshRenderer->SetBlendShapeWeight(_indexBlendShape, host::Math::Lerp(0.0f, 100.0f, p));
        p += 0.03f;
        // The step after about 0.99 would pass 1, so the weight jumps from about 99 to 0.
        if (p >= 1.0f) p = 0.0f;
        co_await host::WaitFixedStep{};
    }
}
