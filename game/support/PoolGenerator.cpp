/*
 * Turns the scene's list of templates and counts into pools by handing each usable entry to
 * PoolManager. On edit it copies the template's node name into the entry.
 */
#include "game/support/PoolGenerator.h"

#include "game/support/PoolManager.h"
#include "host/content/Registry.h"

HOST_COMPONENT(PoolGenerator, "PoolGenerator")

void PoolGenerator::OnEdit() {
    for (PoolData& pool : pools) pool.name = pool.prefab ? pool.prefab->GetNode().name : "";
}

void PoolGenerator::CreatePools() {
    PoolManager* manager = PoolManager::Instance();
    if (!manager) return;
    for (const PoolData& pool : pools) {
        // An entry without a template is reported and skipped, so later entries still get their
        // pools.
        if (!pool.prefab) {
            host::Log::Warning("PoolGenerator: pool '" + pool.name + "' has no template",
                               &GetNode());
            continue;
        }
        manager->CreatePool(pool.prefab->GetNode(), pool.count);
    }
}
