/*
 * Each Brick that enters the trigger restarts one routine, which turns the handle down and then up
 * again.
 */
#include "game/track/Tap.h"

#include "game/stack/Brick.h"
#include "game/support/CoroutineTemplate.h"
#include "host/content/Registry.h"
#include "host/physics/Collider.h"

HOST_COMPONENT(Tap, "Tap")

void Tap::OnStart() {
    _downHanlde = {0, 0, 30};
    _upHanlde = {0, 0, 0};
}

void Tap::OnTriggerEnter(host::Collider& other) {
    if (!other.GetNode().GetComponent<Brick>()) return;
    // Dropping the earlier routine keeps its pending upward turn from cutting into the new
    // downward one.
    if (_handleRoutine.IsValid()) {
        StopRoutine(_handleRoutine);
        _handleRoutine = {};
    }
    _handleRoutine = StartRoutine(RotateHandle());
}

host::Routine Tap::RotateHandle() {
    CoroutineTemplate::RotateTo(*this, 0.5f, *_tap, _downHanlde, CoroutineTemplate::Axis::Z,
                                CoroutineTemplate::Space::Local);
    // RotateTo is not awaited, so this wait, equal to its 0.5, holds back the return turn.
    co_await host::WaitSeconds{0.5f};
    CoroutineTemplate::RotateTo(*this, 0.5f, *_tap, _upHanlde, CoroutineTemplate::Axis::Z,
                                CoroutineTemplate::Space::Local);
}
