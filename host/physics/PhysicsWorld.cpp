#include "host/physics/PhysicsWorld.h"

#include <algorithm>

#include "host/core/Assert.h"
#include "host/physics/BulletHeap.h"
#include "host/physics/BulletMath.h"
#include "host/physics/Collider.h"
#include "host/physics/ConfigurableJoint.h"
#include "host/physics/PhysicsWorldImpl.h"
#include "host/physics/RigidBody.h"

namespace host {

namespace {

// Erasing shifts the later records down and so keeps registration order. The record must be in the
// list, since erasing the end iterator is undefined, and it is destroyed here, so the caller's
// reference dangles afterwards.
template <class R>
void EraseRecord(std::vector<std::unique_ptr<R>>& list, const R& record) {
    list.erase(
        std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &record; }));
}

/// Gives `index` buckets for `entries` unless it has them (a smaller count would rehash it).
template <class Map>
void GrowIndex(Map& index, std::size_t entries) {
    if (static_cast<float>(entries) >
        static_cast<float>(index.bucket_count()) * index.max_load_factor())
        index.reserve(entries);
}

/// Keeps `count` nodes for `index` in `spare`, made by entering and taking out `placeholder`,
/// a key no collider has.
template <class Map, class Key>
void MakeSpareEntries(Map& index, std::vector<typename Map::node_type>& spare, Key placeholder,
                      std::size_t count) {
    while (spare.size() < count) {
        index.emplace(placeholder, nullptr);
        spare.push_back(index.extract(placeholder));
    }
}

/// Enters `key` → `value` in `index`, on a node kept from an earlier entry when there is one.
template <class Map, class Key, class Value>
void Enter(Map& index, std::vector<typename Map::node_type>& spare, const Key& key, Value value) {
    if (spare.empty()) {
        index[key] = value;
        return;
    }
    typename Map::node_type node = std::move(spare.back());
    spare.pop_back();
    node.key() = key;
    node.mapped() = value;
    index.insert(std::move(node));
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

// Joints and colliders that used the body let go of it first, while the record they point at still
// exists. Their own records stay registered; only the body's is erased.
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
    // The record and its index entries are kept for the next collider that comes in (one set
    // free in play, say), so that its coming in takes nothing from the heap.
    Detach(record);
    contacts.Forget(record.serial);
    record.object.reset();  // the object before the shape it points at
    ownObjectsChanged = true;
    spareIndexEntries.push_back(colliderIndex.extract(record.collider));
    auto it = std::find_if(colliders.begin(), colliders.end(),
                           [&](const auto& r) { return r.get() == &record; });
    **it = ColliderRecord{};
    spareColliders.push_back(std::move(*it));
    colliders.erase(it);
}

void PhysicsWorld::Impl::RemoveJoint(JointRecord& record) {
    DropConstraint(record);
    EraseRecord(joints, record);
    // The projection order stores indexes into the joint list, which the erase has just shifted,
    // so the count must change to mark that order as outdated.
    ++jointsChanged;
}

void PhysicsWorld::Impl::ReservePlayMemory() {
    // Any body may be given a joint in play (a brick picked up): its proxy joins the solver's
    // bodies, its constraint the world's constraints.  Lists get room for twice what the level
    // has, and a few colliders may come in in play (coins set free).
    int count = static_cast<int>(bodies.size());
    if (count == jointMemoryFor) return;
    bool grew = count > jointMemoryFor;
    ReserveJointBlocks(count - jointMemoryFor);
    jointMemoryFor = count;
    if (!grew) return;  // bodies that leave in play (a brick laid into the column) free memory
    RefillBulletReserve();
    int objects = dynamics.getNumCollisionObjects();
    dynamics.Reserve(2 * objects, 2 * count);
    bullet.solver.Reserve(2 * objects, 2 * count);
    auto joints = 2 * static_cast<std::size_t>(count);
    bullet.rules.Reserve(joints);
    projectionOrder.reserve(joints);
    projectedBases.reserve(joints);
    chainPath.reserve(joints);
    std::size_t room = 2 * colliders.size();
    colliders.reserve(room);
    ownObjects.reserve(room);
    GrowIndex(colliderIndex, room);
    spareColliders.reserve(room);
    spareIndexEntries.reserve(room);
    while (spareColliders.size() < SpareColliders)
        spareColliders.push_back(std::make_unique<ColliderRecord>());
    MakeSpareEntries(colliderIndex, spareIndexEntries, nullptr, SpareColliders);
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
    Impl& impl = *_impl;
    if (impl.Find(&collider)) return;
    std::unique_ptr<ColliderRecord> record;
    if (impl.spareColliders.empty()) {
        record = std::make_unique<ColliderRecord>();
    } else {
        record = std::move(impl.spareColliders.back());
        impl.spareColliders.pop_back();
    }
    record->collider = &collider;
    record->serial = impl.nextSerial++;
    Enter(impl.colliderIndex, impl.spareIndexEntries, &collider, record.get());
    impl.colliders.push_back(std::move(record));
    impl.ownObjectsChanged = true;
    impl.collidersUnassigned = true;
    HOST_ASSERT(_impl->colliderIndex.size() == _impl->colliders.size(),
                "one index entry per collider");
    collider._physics = this;
}

void PhysicsWorld::Remove(Collider& collider) {
    collider._physics = nullptr;
    if (ColliderRecord* record = _impl->Find(&collider)) _impl->RemoveCollider(*record);
}

void PhysicsWorld::SettingsChanged() {
    _impl->bodiesToRebuild = true;
    _impl->jointBodiesChanged = true;  // a joint's drives depend on its bodies' masses and kinds
}

void PhysicsWorld::JointChanged() {
    _impl->jointsToSync = true;
}

// Keeps the record and its serial and drops only the placement and the shape. Detach goes first,
// since Bullet may still refer to the shape until then. An unregistered collider is ignored.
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
    // Returns at once after the removal, because RemoveJoint erases from the very list this loop
    // walks.
    for (auto& record : _impl->joints)
        if (record->joint == &joint) return _impl->RemoveJoint(*record);
}

void PhysicsWorld::PhysicsStep(float dt) {
    Impl& impl = *_impl;
    HOST_ASSERT(impl.bodyIndex.size() == impl.bodies.size() &&
                    impl.colliderIndex.size() == impl.colliders.size(),
                "the physics records and their indexes agree");
    impl.ResolveAssignments();
    // The spins in a walk of their own: each turn ends in a square root and a division, which
    // then overlap those of the bodies after it instead of holding up the body's own sync.
    impl.TurnBySpins(dt);
    impl.ForEachBody([&](BodyRecord& body) { impl.SyncBodyIn(body, dt); });
    impl.SyncCollidersIn();
    impl.SyncJoints(dt);

    if (impl.bulletStepHook) impl.bulletStepHook(false);
    impl.dynamics.stepSimulation(dt, 1, dt);
    if (impl.bulletStepHook) impl.bulletStepHook(true);
    impl.ProjectOneWayJoints(dt);
    impl.MarkOneWayFollowers();

    // Writing a new pose to a body's node reads the last basis converted, in the record's third
    // line.
    impl.ForEachBody([&](BodyRecord& body) { impl.SyncBodyOut(body); },
                     [](const BodyRecord& ahead) { __builtin_prefetch(&ahead.convertedBasis); });
    impl.CollectBegins();
    impl.Announce();
    impl.ReservePlayMemory();
}

}  // namespace host
