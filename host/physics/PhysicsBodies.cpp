// Placing bodies and colliders in Bullet, and carrying poses, velocities and forces across
// each step.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/physics/BulletMath.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsShapes.h"
#include "host/physics/PhysicsWorldImpl.h"
#include "host/physics/RigidBody.h"

namespace host {

namespace {

/// Bullet scales velocity by (1 - d)^dt per step; the host's damping scales it by 1 / (1 + D dt).
btScalar StepDamping(float damping, float dt) {
    // Also keeps a zero time step out of the division below.
    if (damping <= 0.0f || dt <= 0.0f) return 0;
    // Solves (1 - d)^dt = 1 / (1 + D dt) for d. With D = 1 and dt = 0.02, d = 1 - 1.02^-50, about
    // 0.63, and 0.37^0.02 is again about 1 / 1.02.
    return std::clamp(1.0f - std::pow(1.0f + damping * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Needs the y and z flags to be the two bits just above `xFlag`. If only `xFlag << 1` is set, the
// result is (1, 0, 1).
btVector3 FreeAxes(unsigned constraints, unsigned xFlag) {
    return {constraints & xFlag ? 0.0f : 1.0f, constraints & (xFlag << 1) ? 0.0f : 1.0f,
            constraints & (xFlag << 2) ? 0.0f : 1.0f};
}

/// The float's bits (std::bit_cast, which the browser build's library lacks).
std::uint32_t Bits(float x) {
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

/// Whether the two vectors hold the same bits, all four floats.
bool SameBits(const btVector3& a, const btVector3& b) {
    // Float by float: a vector just built is stored a float at a time, and wider loads of it
    // would wait for the stores to reach the cache.
    for (int i = 0; i < 4; ++i)
        if (Bits(a.m_floats[i]) != Bits(b.m_floats[i])) return false;
    return true;
}

btTransform NodePose(const Node& node) {
    return ToBt(node.Position(), node.Rotation());
}

}  // namespace

// The nearest living body that has a record wins. One without a record is passed over, so the
// collider falls to a body higher up or, with none left, becomes static.
BodyRecord* PhysicsWorld::Impl::FindOwner(const Collider& collider) const {
    for (const Node* node = &collider.GetNode(); node; node = node->Parent())
        for (const auto& component : node->Components())
            if (auto* body = dynamic_cast<RigidBody*>(component.get()); body && body->IsAlive())
                if (BodyRecord* record = Find(body)) return record;
    return nullptr;
}

void PhysicsWorld::Impl::ResolveAssignments() {
    // Placed colliders are checked again only when the scale of a node at or above one of
    // them, or some node's parent, changed, or a body came (a collider's scale is the one it
    // was placed with until then).  A parent change shows on any node: watching the colliders'
    // nodes again covers their new ancestors.
    unsigned scales = Node::ScaleVersion();
    if (ownersChanged || scales != scalesCheckedAt) {
        bool allMatched = true;
        for (auto& collider : colliders) {
            if (!collider->assigned) continue;
            Node& node = collider->collider->GetNode();
            node.WatchScale();
            if (node.LossyScale() != collider->builtScale ||
                (ownersChanged && FindOwner(*collider->collider) != collider->body)) {
                Detach(*collider);
                allMatched = false;
            }
        }
        ownersChanged = false;
        scalesCheckedAt = allMatched ? scales : ~0u;
    }
    if (collidersUnassigned) {
        collidersUnassigned = false;
        // Two passes: triggers a solid collider pushed out of a compound are attached again.
        for (int pass = 0; pass < 2; ++pass)
            for (auto& collider : colliders)
                if (!collider->assigned) Attach(*collider, FindOwner(*collider->collider));
    }
    if (bodiesToRebuild) {
        bodiesToRebuild = false;
        for (auto& body : bodies)
            if (body->rebuild || body->rigidBody->_settingsChanged) RebuildBody(*body);
    }
}

void PhysicsWorld::Impl::Detach(ColliderRecord& record) {
    if (!record.assigned) return;
    if (record.object) {
        dynamics.removeRigidBody(record.object.get());
        record.object.reset();
        ownObjectsChanged = true;
    } else if (BodyRecord* body = record.body) {
        auto it = std::find(body->shapes.begin(), body->shapes.end(), &record);
        int index = static_cast<int>(it - body->shapes.begin());
        // Bullet removes a child by swapping the last one into its place; the list follows.
        body->compound.removeChildShapeByIndex(index);
        KeepShapeValid(*body);
        *it = body->shapes.back();
        body->shapes.pop_back();
        ShapesChanged(*body);
        if (body->shapes.empty()) body->triggerShapes = false;
        body->rebuild = true;
        bodiesToRebuild = true;
    }
    record.body = nullptr;
    record.assigned = false;
    collidersUnassigned = true;
}

void PhysicsWorld::Impl::Attach(ColliderRecord& record, BodyRecord* owner) {
    const Collider& collider = *record.collider;
    Node& node = collider.GetNode();
    node.WatchScale();
    Vec3 scale = node.LossyScale();
    if (!record.shape || scale != record.builtScale) {
        record.shape = MakeShape(collider, scale);
        record.builtScale = scale;
    }
    record.body = owner;
    record.assigned = true;
    record.trigger = collider.IsTrigger();
    if (owner && !collider.IsTrigger()) {
        if (owner->triggerShapes) EvictTriggers(*owner);
        return AddToCompound(record, *owner);
    }
    // A trigger on the node of a body without solids rides in the body's own compound.
    if (owner && &node == &owner->rigidBody->GetNode() &&
        (owner->shapes.empty() || owner->triggerShapes)) {
        owner->triggerShapes = true;
        return AddToCompound(record, *owner);
    }
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, record.shape.get());
    record.object = std::make_unique<btRigidBody>(info);
    ownObjectsChanged = true;
    btRigidBody& object = *record.object;
    object.setUserIndex(ColliderObject);
    object.setUserIndex2(owner ? owner->id : 0);
    object.setUserPointer(&record);
    int flags = collider.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    object.setWorldTransform(ColliderPose(collider));
    object.setInterpolationWorldTransform(object.getWorldTransform());
    if (owner) object.setActivationState(DISABLE_DEACTIVATION);
    record.syncedPose = node.PoseVersion();
    if (owner) {
        dynamics.addRigidBody(&object, BodyGroup, AllGroups);
        return;
    }
    record.quiet = false;
    if (!collider.IsTrigger()) {
        record.quietComponents = node.ComponentsVersion();
        record.quietInterests = TriggerInterestVersion();
        record.quietTag = node.tag;
        record.quiet = QuietStatic(record);
    }
    dynamics.addRigidBody(&object, record.quiet ? QuietStaticGroup : StaticGroup,
                          record.quiet ? BodyGroup : BodyGroup | QuietBodyGroup);
}

// A solid static is quiet when no component on its node listens for triggers and no trigger
// interest covers the node.
bool PhysicsWorld::Impl::QuietStatic(const ColliderRecord& record) const {
    const Node& node = record.collider->GetNode();
    for (const auto& component : node.Components())
        if (component->Listening() != TriggerListening::None) return false;
    return !AnyTriggerInterestIn(node);
}

// Only a body made of triggers can be quiet, and a single component listening to everything on its
// node prevents it.
bool PhysicsWorld::Impl::QuietBody(const BodyRecord& record) const {
    if (!record.triggerShapes) return false;
    for (const auto& component : record.rigidBody->GetNode().Components())
        if (component->Listening() == TriggerListening::Everything) return false;
    return true;
}

// Compares the stored versions and tag first, so the walk over the components runs only after one
// of them changed.
void PhysicsWorld::Impl::RefreshQuiet(ColliderRecord& record) {
    const Node& node = record.collider->GetNode();
    unsigned interests = TriggerInterestVersion();
    if (node.ComponentsVersion() == record.quietComponents && interests == record.quietInterests &&
        node.tag == record.quietTag)
        return;
    record.quietComponents = node.ComponentsVersion();
    record.quietInterests = interests;
    record.quietTag = node.tag;
    bool quiet = QuietStatic(record);
    if (quiet == record.quiet) return;
    record.quiet = quiet;
    btRigidBody& object = *record.object;
    // Bullet takes the group and mask when an object is added, so new ones need a removal and a
    // new insertion.
    dynamics.removeRigidBody(&object);
    dynamics.addRigidBody(&object, quiet ? QuietStaticGroup : StaticGroup,
                          quiet ? BodyGroup : BodyGroup | QuietBodyGroup);
}

void PhysicsWorld::Impl::AddToCompound(ColliderRecord& record, BodyRecord& owner) {
    btTransform local =
        NodePose(owner.rigidBody->GetNode()).inverse() * ColliderPose(*record.collider);
    owner.compound.addChildShape(local, record.shape.get());
    owner.shapes.push_back(&record);
    ShapesChanged(owner);
    owner.rebuild = true;
    bodiesToRebuild = true;
}

void PhysicsWorld::Impl::ShapesChanged(BodyRecord& owner) {
    owner.firstShape = owner.shapes.empty() ? nullptr : owner.shapes.front();
    owner.soleShape = owner.shapes.size() == 1;
}

void PhysicsWorld::Impl::EvictTriggers(BodyRecord& owner) {
    for (ColliderRecord* trigger : owner.shapes) {
        trigger->body = nullptr;
        trigger->assigned = false;
    }
    while (owner.compound.getNumChildShapes() > 0)
        owner.compound.removeChildShapeByIndex(owner.compound.getNumChildShapes() - 1);
    owner.shapes.clear();
    ShapesChanged(owner);
    KeepShapeValid(owner);
    owner.triggerShapes = false;
    owner.rebuild = true;
    bodiesToRebuild = true;
    collidersUnassigned = true;
}

btCollisionShape* PhysicsWorld::Impl::BodyShape(BodyRecord& record) {
    if (record.shapes.empty()) return &emptyShape;
    // A lone collider on the body's own node, centred, is the body's shape as it stands: no
    // compound to walk in every bounds update and contact test.
    const Collider& sole = *record.shapes.front()->collider;
    if (record.shapes.size() == 1 && &sole.GetNode() == &record.rigidBody->GetNode() &&
        sole.Center() == Vec3(0.0f))
        return record.shapes.front()->shape.get();
    return &record.compound;
}

void PhysicsWorld::Impl::KeepShapeValid(BodyRecord& record) {
    // The body is rebuilt before the next step; until then it must not hold a shape that
    // left it, which may be freed.
    if (record.body && record.body->getCollisionShape() != &record.compound &&
        record.body->getCollisionShape() != &emptyShape)
        record.body->setCollisionShape(&record.compound);
}

void PhysicsWorld::Impl::RebuildBody(BodyRecord& record) {
    RigidBody& rb = *record.rigidBody;
    RemoveFromWorld(record);
    btCollisionShape* shape = BodyShape(record);
    if (!record.body) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), nullptr, shape);
        record.body = std::make_unique<btRigidBody>(info);
        record.body->setUserIndex(BodyObject);
        record.body->setUserIndex2(record.id);
        record.body->setUserPointer(&record);
    }
    btRigidBody& body = *record.body;
    body.setCollisionShape(shape);
    if (rb.IsKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0.1f * rb.Mass(), 0.1f * rb.Mass(), 0.1f * rb.Mass());
        if (!record.shapes.empty() && !record.triggerShapes)
            record.compound.calculateLocalInertia(rb.Mass(), inertia);
        body.setMassProps(rb.Mass(), inertia);
    }
    record.kinematic = rb.IsKinematic();
    record.freeAxes = (rb.Constraints() & FreezeAll) == 0;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb.IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (record.triggerShapes) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    // No gyroscopic term (see PhysicsWorld.h): the flags hold the gravity switch alone.
    body.setFlags(rb.UseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.UseGravity() ? dynamics.getGravity() : btVector3(0, 0, 0));
    body.setLinearFactor(FreeAxes(rb.Constraints(), FreezePositionX));
    body.setAngularFactor(FreeAxes(rb.Constraints(), FreezeRotationX));
    body.setActivationState(DISABLE_DEACTIVATION);
    if (!record.placed) {
        body.setWorldTransform(NodePose(rb.GetNode()));
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    record.rebuild = false;
    rb._settingsChanged = false;
    AddToWorld(record);
}

// Decides anew on each insertion whether the body is quiet. A body without shapes gets group and
// mask 0: it makes no pairs but still moves and can hold joints.
void PhysicsWorld::Impl::AddToWorld(BodyRecord& record) {
    if (record.inWorld || !record.body) return;
    bool shaped = !record.shapes.empty();
    record.quietComponents = record.rigidBody->GetNode().ComponentsVersion();
    record.quiet = shaped && QuietBody(record);
    int group = !shaped ? 0 : record.quiet ? QuietBodyGroup : BodyGroup;
    int mask = !shaped ? 0 : record.quiet ? AllGroups & ~QuietStaticGroup : AllGroups;
    dynamics.addRigidBody(record.body.get(), group, mask);
    record.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(BodyRecord& record) {
    if (!record.inWorld) return;
    dynamics.removeRigidBody(record.body.get());
    record.inWorld = false;
}

void PhysicsWorld::Impl::SyncBodyIn(BodyRecord& record, float dt) {
    RigidBody& rb = *record.rigidBody;
    const Node& node = *record.node;
    if (record.inWorld && node.ComponentsVersion() != record.quietComponents) {
        record.quietComponents = node.ComponentsVersion();
        if (QuietBody(record) != record.quiet) {
            RemoveFromWorld(record);
            AddToWorld(record);
        }
    }
    btRigidBody& body = *record.body;
    bool nodeMoved = !record.placed || node.PoseVersion() != record.syncedPose;
    bool movedByTarget = rb._hasMoveTarget || rb._hasRotateTarget;
    // The pose it starts the step at: its node's if moved, else Bullet's, then the targets.
    auto target = [&] {
        btTransform pose = nodeMoved ? NodePose(node) : body.getWorldTransform();
        if (rb._hasMoveTarget) pose.setOrigin(ToBt(rb._moveTarget));
        if (rb._hasRotateTarget) SetRotationInWholeRows(pose, ToBt(rb._rotateTarget));
        return pose;
    };
    record.writesPose = !rb.IsKinematic() || movedByTarget;
    // A dynamic body turns in the step by its angular velocity, and by contacts (which it has
    // none of without a contact response); a kinematic one not at all.
    record.turnedByTarget =
        rb._hasRotateTarget && (rb.IsKinematic() || record.triggerShapes || record.shapes.empty());

    if (rb.IsKinematic()) {
        // Bullet derives a kinematic body's velocity from these two poses.
        btTransform pose = target();
        body.setInterpolationWorldTransform(record.placed ? body.getWorldTransform() : pose);
        body.setWorldTransform(pose);
    } else {
        // A dynamic body left alone starts where Bullet left it: its pose is not read.
        if (nodeMoved || movedByTarget) {
            btTransform pose = target();
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
        }
        // The factors of a body free on every axis are ones, which keep the velocities' bits.
        btVector3 linear = ToBt(rb._velocity), angular = ToBt(rb._angularVelocity);
        if (!record.freeAxes) {
            linear *= body.getLinearFactor();
            angular *= body.getAngularFactor();
        }
        // A setter also counts up the body's revision, which nothing reads, on a line of its
        // own: a velocity Bullet already holds, bit for bit, is not handed over again.
        if (!SameBits(linear, body.getLinearVelocity())) body.setLinearVelocity(linear);
        if (!SameBits(angular, body.getAngularVelocity())) body.setAngularVelocity(angular);
        Vec3 damping(rb.LinearDamping(), rb.AngularDamping(), dt);
        if (damping != record.dampingFor) {
            body.setDamping(StepDamping(damping.x, dt), StepDamping(damping.y, dt));
            record.dampingFor = damping;
        }
        if (rb._forcesPending) {
            if (rb._force != Vec3(0.0f)) body.applyCentralForce(ToBt(rb._force));
            if (rb._torque != Vec3(0.0f)) body.applyTorque(ToBt(rb._torque));
            if (rb._angularImpulse != Vec3(0.0f)) body.applyTorqueImpulse(ToBt(rb._angularImpulse));
        }
    }
    rb._hasMoveTarget = rb._hasRotateTarget = false;
    // The sums are zero unless something added to them (their line is read only then).
    if (rb._forcesPending) {
        rb._force = rb._torque = rb._angularImpulse = Vec3(0.0f);
        rb._forcesPending = false;
    }
    record.placed = true;
}

void PhysicsWorld::Impl::TurnBySpins(float dt) {
    // Asks only for what a turn reads: the Bullet body's lines would wait in line with these
    // (the sync after asks for them itself).
    detail::WalkAhead(
        bodies.size(), [&](std::size_t i) { return bodies[i].get(); },
        [&](std::size_t i) {
            RigidBody& rb = *bodies[i]->rigidBody;
            if (rb._spin != Vec3(0.0f)) rb.TurnBySpin(dt, *bodies[i]->node);
        },
        [](const BodyRecord& ahead) {
            ahead.rigidBody->PrefetchStep();
            ahead.rigidBody->PrefetchSpin();
            ahead.node->PrefetchPose();
        });
}

void PhysicsWorld::Impl::SyncBodyOut(BodyRecord& record) {
    RigidBody& rb = *record.rigidBody;
    Node& node = *record.node;
    const btRigidBody& body = *record.body;
    if (record.turnedByTarget && !record.oneWayFollower &&
        (rb.IsKinematic() || body.getAngularVelocity() == btVector3(0, 0, 0))) {
        // Nothing turned it in the step: the node takes the rotation it was turned to as it is,
        // rather than Bullet's basis turned back into one and normalised again.
        node.SetPositionAndUnitRotation(ToHost(body.getWorldTransform().getOrigin()),
                                        rb._rotateTarget);
        record.poseWritten = false;
    } else if (record.writesPose) {
        const btTransform& pose = body.getWorldTransform();
        // A body that Bullet left where it was, with a node nobody moved since, keeps the pose
        // its node already holds: the same bits would be written again.
        bool unchanged = record.poseWritten &&
                         std::memcmp(&pose, &record.writtenPose, sizeof pose) == 0 &&
                         node.PoseVersion() == record.syncedPose;
        if (!unchanged) {
            node.SetPositionAndRotation(
                ToHost(pose.getOrigin()),
                glm::normalize(ToHost(BasisRotation(record, pose.getBasis()))));
            record.writtenPose = pose;
            record.poseWritten = true;
        }
    }
    rb._velocity = ToHost(body.getLinearVelocity());
    rb._angularVelocity = ToHost(body.getAngularVelocity());
    record.syncedPose = node.PoseVersion();
}

void PhysicsWorld::Impl::MarkOneWayFollowers() {
    if (followersFor == jointsChanged) return;
    for (auto& body : bodies) body->oneWayFollower = false;
    for (const auto& joint : joints)
        if (joint->constraint && joint->builtOneWay) joint->builtBody->oneWayFollower = true;
    followersFor = jointsChanged;
}

const btQuaternion& PhysicsWorld::Impl::BasisRotation(BodyRecord& record,
                                                      const btMatrix3x3& basis) {
    float elements[9];
    BasisElements(basis, elements);
    // Compared bit for bit: the conversion of the same bits gives the same quaternion.
    if (record.rotationHeld && std::memcmp(elements, record.convertedBasis, sizeof elements) == 0)
        return record.basisRotation;
    std::memcpy(record.convertedBasis, elements, sizeof elements);
    basis.getRotation(record.basisRotation);
    record.rotationHeld = true;
    return record.basisRotation;
}

void PhysicsWorld::Impl::SyncCollidersIn() {
    if (ownObjectsChanged) {
        ownObjectsChanged = false;
        ownObjects.clear();
        for (auto& record : colliders)
            if (record->object) ownObjects.push_back(record.get());
    }
    for (ColliderRecord* record : ownObjects) SyncColliderIn(*record);
}

void PhysicsWorld::Impl::SyncColliderIn(ColliderRecord& record) {
    // A collider inside a compound has no object of its own and moves with its body.
    if (!record.object) return;
    const Collider& collider = *record.collider;
    btRigidBody& object = *record.object;
    if (record.body) {
        // A trigger riding on a body: at its node's pose as the step begins.
        object.setWorldTransform(ColliderPose(collider));
        object.setInterpolationWorldTransform(object.getWorldTransform());
        return;
    }
    if (!collider.IsTrigger()) RefreshQuiet(record);
    unsigned version = collider.GetNode().PoseVersion();
    // A static collider is touched only when its node's pose changed.
    if (version == record.syncedPose) return;
    object.setWorldTransform(ColliderPose(collider));
    object.setInterpolationWorldTransform(object.getWorldTransform());
    // Bullet can be set to skip inactive objects when it updates bounds, so a moved static gets
    // its new bounds here.
    dynamics.updateSingleAabb(&object);
    record.syncedPose = version;
}

}  // namespace host
