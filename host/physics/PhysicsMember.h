#pragma once
// What colliders, rigid bodies and joints share: while enabled, the component is in its world's
// physics; disabling it takes it out.  The derived destructor calls LeavePhysics itself, since
// removing a member reads its derived part, which is gone by the time this base is destroyed.
#include "host/scene/Behaviour.h"

namespace host {

class PhysicsWorld;

template <class Member>
class PhysicsMember : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Leaves the physics world, if in one.
    void LeavePhysics();
    /// The physics world simulating this component; null while it is not simulated.
    PhysicsWorld* Physics() const { return _physics; }

private:
    friend class PhysicsWorld;

    PhysicsWorld* _physics = nullptr;
};

}  // namespace host
