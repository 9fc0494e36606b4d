#pragma once
// The optional behaviour of a pooled template: a copy learns that it is reused and can return
// itself to its pool's holder node, at once or after a delay.
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"

class PoolObject : public host::Behaviour {
public:
    void SetPoolParent(host::Node* parent) { poolParent = parent; }
    /// Called each time the copy is handed out; allows a new delayed Destroy.
    virtual void OnObjectReuse();
    /// Hides the copy and returns it under the pool's holder node.
    void Destroy();
    /// Destroy() after `t` seconds of game time; ignored while one is pending.
    void Destroy(float t);

protected:
    void OnCreate() override {}

private:
    void ReturnToPool();
    host::Routine DestroyRoutine(float t);

    bool destroyActivated = false;
    host::Ref<host::Node> poolParent;
};
