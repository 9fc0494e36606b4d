#include "host/physics/PhysicsWorld.h"

#include <algorithm>

#include "host/core/Assert.h"
#include "host/physics/BulletMath.h"
#include "host/physics/Collider.h"
#include "host/physics/ConfigurableJoint.h"
#include "host/physics/PhysicsWorldImpl.h"
#include "host/physics/RigidBody.h"

namespace host {

namespace {

template <class R>
void EraseRecord(std::vector<std::unique_ptr<R>>& list, const R& record) {
    list.erase(
        std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &record; }));
}

}  // namespace

PhysicsWorld::Impl::Impl(World& w) : world(w) {}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world still points at our objects: take them out before anything is freed.
    for (auto& joint : joints) DropConstraint(*joint);
    for (auto& collider : colliders)
        if (collider->object) dynamics.removeRigidBody(collider->object.get());
    for (auto& body : bodies) RemoveFromWorld(*body);
    ReserveJointBlocks(-jointMemoryFor);
}

BodyRecord* PhysicsWorld::Impl::Find(const RigidBody* body) const {
    auto it = bodyIndex.find(body);
    return it == bodyIndex.end() ? nullptr : it->second;
}

ColliderRecord* PhysicsWorld::Impl::Find(const Collider* collider) const {
    auto it = colliderIndex.find(collider);
    return it == colliderIndex.end() ? nullptr : it->second;
}

void PhysicsWorld::Impl::RemoveBody(BodyRecord& record) {
    for (auto& joint : joints)
        if (joint->builtBody == &record || joint->builtConnected == &record) DropConstraint(*joint);
    for (auto& collider : colliders)
        if (collider->body == &record) Detach(*collider);
    RemoveFromWorld(record);
    bodyIndex.erase(record.rigidBody);
    EraseRecord(bodies, record);
}

void PhysicsWorld::Impl::RemoveCollider(ColliderRecord& record) {
    Detach(record);
    contacts.Forget(record.serial);
    colliderIndex.erase(record.collider);
    colliderBySerial.erase(record.serial);
    EraseRecord(colliders, record);
}

void PhysicsWorld::Impl::RemoveJoint(JointRecord& record) {
    DropConstraint(record);
    EraseRecord(joints, record);
    ++jointsChanged;
}

PhysicsWorld::PhysicsWorld(World& world) : _impl(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the system (none should) must not call back into it.
    for (auto& body : _impl->bodies) body->rigidBody->_physics = nullptr;
    for (auto& collider : _impl->colliders) collider->collider->_physics = nullptr;
    for (auto& joint : _impl->joints) joint->joint->_physics = nullptr;
}

Vec3 PhysicsWorld::Gravity() const {
    return ToHost(_impl->dynamics.getGravity());
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    _impl->dynamics.setGravity(ToBt(gravity));
    for (auto& body : _impl->bodies) body->rebuild = true;
    _impl->bodiesToRebuild = true;
}

int PhysicsWorld::BodyCount() const {
    return static_cast<int>(_impl->bodies.size());
}
int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(_impl->colliders.size());
}
int PhysicsWorld::JointCount() const {
    return static_cast<int>(_impl->joints.size());
}
int PhysicsWorld::ContactCount() const {
    return _impl->contacts.Count();
}

void PhysicsWorld::Add(RigidBody& body) {
    if (_impl->Find(&body)) return;
    auto record = std::make_unique<BodyRecord>();
    record->rigidBody = &body;
    record->node = &body.GetNode();
    record->id = _impl->nextBodyId++;
    _impl->bodyIndex[&body] = record.get();
    _impl->bodies.push_back(std::move(record));
    HOST_ASSERT(_impl->bodyIndex.size() == _impl->bodies.size(), "one index entry per body");
    _impl->ownersChanged = true;  // colliders below the new body now move with it
    _impl->bodiesToRebuild = true;
    body._physics = this;
}

void PhysicsWorld::Remove(RigidBody& body) {
    body._physics = nullptr;
    if (BodyRecord* record = _impl->Find(&body)) _impl->RemoveBody(*record);
}

void PhysicsWorld::Add(Collider& collider) {
    if (_impl->Find(&collider)) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->serial = _impl->nextSerial++;
    _impl->colliderIndex[&collider] = record.get();
    _impl->colliderBySerial[record->serial] = record.get();
    _impl->colliders.push_back(std::move(record));
    _impl->collidersUnassigned = true;
    HOST_ASSERT(_impl->colliderIndex.size() == _impl->colliders.size() &&
                    _impl->colliderBySerial.size() == _impl->colliders.size(),
                "one index entry per collider");
    collider._physics = this;
}

void PhysicsWorld::Remove(Collider& collider) {
    collider._physics = nullptr;
    if (ColliderRecord* record = _impl->Find(&collider)) _impl->RemoveCollider(*record);
}

void PhysicsWorld::SettingsChanged() {
    _impl->bodiesToRebuild = true;
}

void PhysicsWorld::Rebuild(Collider& collider) {
    ColliderRecord* record = _impl->Find(&collider);
    if (!record) return;
    _impl->Detach(*record);
    record->shape.reset();
}

void PhysicsWorld::Add(ConfigurableJoint& joint) {
    for (auto& record : _impl->joints)
        if (record->joint == &joint) return;
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    _impl->joints.push_back(std::move(record));
    ++_impl->jointsChanged;
    joint._physics = this;
}

void PhysicsWorld::Remove(ConfigurableJoint& joint) {
    joint._physics = nullptr;
    for (auto& record : _impl->joints)
        if (record->joint == &joint) return _impl->RemoveJoint(*record);
}

void PhysicsWorld::PhysicsStep(float dt) {
    Impl& impl = *_impl;
    HOST_ASSERT(impl.bodyIndex.size() == impl.bodies.size() &&
                    impl.colliderIndex.size() == impl.colliders.size(),
                "the physics records and their indexes agree");
    impl.ResolveAssignments();
    impl.ForEachBody([&](BodyRecord& body) { impl.SyncBodyIn(body, dt); });
    for (auto& collider : impl.colliders) impl.SyncColliderIn(*collider);
    detail::WalkAhead(
        impl.joints.size(), [&](std::size_t i) { return impl.joints[i].get(); },
        [&](std::size_t i) { impl.SyncJoint(*impl.joints[i], dt); });

    if (impl.bulletStepHook) impl.bulletStepHook(false);
    impl.dynamics.stepSimulation(dt, 1, dt);
    if (impl.bulletStepHook) impl.bulletStepHook(true);
    impl.ProjectOneWayJoints(dt);

    impl.ForEachBody([&](BodyRecord& body) { impl.SyncBodyOut(body); });
    impl.CollectBegins();
    impl.Announce();
    impl.ReserveJointMemory();
}

}  // namespace host
