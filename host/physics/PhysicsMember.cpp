/*
 * Enters a component into its world's physics on enable and takes it out on disable or
 * destruction, through the back pointer that PhysicsWorld sets in Add and clears in Remove.
 */
#include "host/physics/PhysicsMember.h"

#include "host/physics/Collider.h"
#include "host/physics/ConfigurableJoint.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/scene/World.h"

namespace host {

template <class Member>
void PhysicsMember<Member>::OnEnable() {
    World& world = GetWorld();
    world.System<PhysicsWorld>().Add(static_cast<Member&>(*this));
}

template <class Member>
void PhysicsMember<Member>::OnDisable() {
    LeavePhysics();
}

template <class Member>
void PhysicsMember<Member>::LeavePhysics() {
    if (_physics) _physics->Remove(static_cast<Member&>(*this));
}

// The template bodies live in this file, so each member type has to be instantiated here to link.
template class PhysicsMember<Collider>;
template class PhysicsMember<RigidBody>;
template class PhysicsMember<ConfigurableJoint>;

}  // namespace host
