/*
 * Waits for a node with LiquidManure to enter the trigger, then shows the mesh node and starts
 * Grow, which lowers the blend shape over physics steps.
 */
#include "game/track/Cement.h"

#include "game/services/VibratorWrapper.h"
#include "game/support/Extensions.h"
#include "game/track/LiquidManure.h"
#include "host/content/Registry.h"
#include "host/physics/Collider.h"

HOST_COMPONENT(Cement, "Cement")

void Cement::OnStart() {
    _feedbacks = GetComponent<host::FeedbackPlayer>();
}

void Cement::OnTriggerEnter(host::Collider& other) {
    if (!other.GetNode().GetComponent<LiquidManure>()) return;
    // The mesh node's active flag doubles as the record that the patch has appeared, so a second
    // liquid does not start another Grow.
    if (_meshRenderer->GetNode().ActiveSelf()) return;
    VibratorWrapper::Vibrate(10);
    Extensions::SetActive(_meshRenderer->GetNode());
    _feedbacks->PlayFeedbacks();
    StartRoutine(Grow());
}

host::Routine Cement::Grow() {
    // Ten single-precision steps of 0.1 end just above 1, so the last weight written is 10.
    for (float p = 0.0f; p < 1.0f; p += 0.1f) {
        // The weight falls as p rises: p = 0.3 gives 70.
        _meshRenderer->SetBlendShapeWeight(_indexBlendShape, host::Math::Lerp(100.0f, 0.0f, p));
        co_await host::WaitFixedStep{};
    }
}
