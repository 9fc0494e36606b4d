/*
 * Keeps one queue of copies per template, keyed by the template node's instance id. CreatePool
 * fills a queue once and NextInstance rotates it, so the copy handed out is the one used longest
 * ago, even if it is still in play.
 */
#include "game/support/PoolManager.h"

#include "host/content/Registry.h"
#include "host/scene/World.h"

HOST_COMPONENT(PoolManager, "PoolManager")

PoolManager::ObjectInstance::ObjectInstance(host::Node& copy) : node(&copy) {
    copy.SetActive(false);
    poolObjectComponent = copy.GetComponent<PoolObject>();
    hasPoolObjectComponent = static_cast<bool>(poolObjectComponent);
}

void PoolManager::ObjectInstance::Reuse(const host::Vec3& position, const host::Quat& rotation) {
    node->SetPosition(position);
    node->SetRotation(rotation);
    // The reset comes before activation, so the pose and the PoolObject's state are in place when
    // the copy is switched on.
    if (hasPoolObjectComponent) poolObjectComponent->OnObjectReuse();
    node->SetActive(true);
}

void PoolManager::ObjectInstance::SetParent(host::Node& parent) {
    node->SetParent(&parent, false);
    if (hasPoolObjectComponent) poolObjectComponent->SetPoolParent(&parent);
}

void PoolManager::CreatePool(const host::Node& prefab, int poolSize) {
    int poolKey = prefab.InstanceId();
    // A pool made with a count of zero or less is registered too, so a later call cannot fill it.
    if (poolDictionary.count(poolKey)) return;
    std::deque<ObjectInstance>& pool = poolDictionary[poolKey];
    host::World& world = GetWorld();
    host::Node* holder = world.CreateNode(prefab.name + " pool", &GetNode());
    for (int i = 0; i < poolSize; ++i) {
        pool.emplace_back(*world.Instantiate(prefab));
        pool.back().SetParent(*holder);
    }
}

PoolManager::ObjectInstance* PoolManager::NextInstance(const host::Node& prefab) {
    auto found = poolDictionary.find(prefab.InstanceId());
    if (found == poolDictionary.end()) return nullptr;
    std::deque<ObjectInstance>& pool = found->second;
    if (pool.empty()) {
        host::Log::Warning("Pool of '" + prefab.name + "' is empty: nothing to reuse", &GetNode());
        return nullptr;
    }
    // Copying the front to the back before popping it turns A, B, C into B, C, A and returns A.
    // The pointer refers to the queue's own element, so it must not be kept once that element is
    // popped again.
    pool.push_back(pool.front());
    pool.pop_front();
    return &pool.back();
}
