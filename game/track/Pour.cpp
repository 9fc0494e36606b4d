#include "game/track/Pour.h"

#include <cmath>

#include "game/stack/Inventory.h"
#include "game/support/CoroutineTemplate.h"
#include "host/content/Registry.h"
#include "host/scene/World.h"

HOST_COMPONENT(Pour, "Pour")

void Pour::OnStart() {
    if (auto* runner = GetWorld().FindObjectOfType<Inventory>()) _runner = &runner->GetNode();
}

void Pour::OnUpdate() {
    // Poured, or with no runner to wait for (it is looked for once): nothing left to do.
    if (_poured || !_runner) return SetUpdateIdle(true);
    if (std::abs(_runner->Position().z - GetNode().Position().z) > _reach) return;
    _poured = true;
    host::Vec3 below = GetNode().LocalPosition() - host::Vec3(0.0f, _drop, 0.0f);
    CoroutineTemplate::MoveTo(*this, below, _time, CoroutineTemplate::Axis::ALL,
                              CoroutineTemplate::Space::Local);
}
