#pragma once
// Pools of copies of template objects, made up front and handed out in strict turn: a copy is
// handed out again once every other copy of its pool has been, returned or not.
#include <deque>
#include <map>

#include "game/flow/MonoSingleton.h"
#include "game/support/PoolObject.h"
#include "host/core/Log.h"

class PoolManager : public MonoSingleton<PoolManager> {
public:
    /// One pooled copy.  In this host a node is its own transform.
    class ObjectInstance {
    public:
        /// Wraps a fresh copy and deactivates it.
        explicit ObjectInstance(host::Node& copy);
        /// Moves the copy to a world pose, tells its PoolObject, activates it.
        void Reuse(const host::Vec3& position, const host::Quat& rotation);
        /// Places the copy under `parent` keeping its local pose; its PoolObject returns there.
        void SetParent(host::Node& parent);
        PoolObject* GetPoolObject() const { return poolObjectComponent.Get(); }

    private:
        host::Ref<host::Node> node;
        bool hasPoolObjectComponent = false;
        host::Ref<PoolObject> poolObjectComponent;
    };

    /// Makes `poolSize` inactive copies of `prefab` under a holder node "<name> pool"; a
    /// template that already has a pool is left alone.
    void CreatePool(const host::Node& prefab, int poolSize);

    /// Hands out the next copy of the template's pool at a world pose and returns its
    /// PoolObject as a T; nullptr when the template has no pool, the pool is empty or the copy
    /// has no such component.
    template <class T>
    T* ReuseObject(const T& prefab, const host::Vec3& position, const host::Quat& rotation) {
        ObjectInstance* instance = NextInstance(prefab.GetNode());
        if (!instance) return nullptr;
        instance->Reuse(position, rotation);
        return dynamic_cast<T*>(instance->GetPoolObject());
    }

private:
    /// The head of the template's queue, moved to its tail; nullptr when there is none.
    ObjectInstance* NextInstance(const host::Node& prefab);

    std::map<int, std::deque<ObjectInstance>> poolDictionary;
};
