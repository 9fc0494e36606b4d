/*
 * Plays one blend shape run from the start weight to the end weight, in a routine started by
 * OnStart.
 */
#include "game/track/Drop.h"

#include "host/content/Registry.h"

HOST_COMPONENT(Drop, "Drop")

void Drop::OnStart() {
    _drop = GetComponent<host::SkinnedMeshRenderer>();
    StartRoutine(Fall());
}

host::Routine Drop::Fall() {
    for (float p = 0.0f; p < 1.0f; p += 0.05f) {
        _drop->SetBlendShapeWeight(_indexBlendShape,
                                   host::Math::Lerp(_startCountShape, _endCountShape, p));
        co_await host::WaitFixedStep{};
    }
    // The loop writes only for p below 1, so this line sets the exact end weight.
    _drop->SetBlendShapeWeight(_indexBlendShape, _endCountShape);
}
