#pragma once
// The "+1" of a pickup: a small label that pops up at the picked brick and flies into the
// counter over the stack, which catches it (its number pulses as each one lands).  Only a
// look: it has no body and changes nothing in play.
#include "host/math/Math.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"
#include "host/text/TextLabel.h"

class Counter;

class PickupPopup : public host::Behaviour {
public:
    /// Seconds from the pickup to the counter.
    static constexpr float FlightSeconds = 0.4f;

    /// Sends a "+1" from the world point `from` to `counter`.
    static void Launch(const host::Vec3& from, Counter& counter);

    void OnUpdate() override;

private:
    void Place(float t);

    host::Ref<Counter> _counter;
    host::Ref<host::TextLabel> _label;
    host::Vec3 _from{0.0f};
    float _age = 0.0f;
};
