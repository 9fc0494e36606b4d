/*
 * Hides a pooled copy and puts it back under its holder, at once or after a delay. A delayed
 * Destroy sets destroyActivated, and further delayed calls are ignored until OnObjectReuse clears
 * it.
 */
#include "game/support/PoolObject.h"

#include "host/content/Registry.h"

HOST_COMPONENT(PoolObject, "PoolObject")

void PoolObject::OnObjectReuse() {
    destroyActivated = false;
}

void PoolObject::Destroy() {
    GetNode().SetActive(false);
    ReturnToPool();
}

void PoolObject::Destroy(float t) {
    if (destroyActivated) return;
    destroyActivated = true;
    StartRoutine(DestroyRoutine(t));
}

void PoolObject::ReturnToPool() {
    GetNode().SetParent(poolParent.Get(), true);
}

host::Routine PoolObject::DestroyRoutine(float t) {
    co_await host::WaitSeconds{t};
    Destroy();
}
