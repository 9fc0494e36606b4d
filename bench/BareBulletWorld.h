#pragma once
// A bare Bullet world built from what the game's physics world hands Bullet
// (BulletWorldDescription): the same objects, shapes, flags, constraints, proxies and pair rules,
// broadphase leaves and pairs, in the same Bullet configuration (BulletSetup), with no scene,
// behaviours or host bookkeeping.  It steps the way the host steps (one fixed step), with the
// motions the host recorded for each step (Replay).  Counts() proves that it holds and does the
// same work as the game.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "host/physics/BulletSetup.h"
#include "host/physics/BulletWorldDescription.h"
#include "host/physics/NowhereShape.h"

class BareBulletWorld {
public:
    explicit BareBulletWorld(const host::BulletWorldDescription& description);
    ~BareBulletWorld();
    // A copy would leave Bullet's plain pointers aimed at the other instance's bodies and shapes.
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    /// One fixed step of `dt` seconds of the world as it stands (proxies as the description gave
    /// them).
    void StepAsIs(float dt) { _setup.dynamics.stepSimulation(dt, 1, dt); }
    /// One step of `dt` seconds with the motions and forces the host handed Bullet (an input
    /// that is not whole: the same objects as this world's description).
    void Replay(const host::BulletStepInput& input, float dt);
    /// Counts() with the leaves moved since the last call that was handed `leaves`
    /// (host::CountMovedLeaves).
    host::BulletCounts Counts(std::vector<btDbvtVolume>& leaves) {
        host::BulletCounts counts = host::CountBulletWork(_setup.dynamics);
        counts.movedLeaves = host::CountMovedLeaves(_setup.dynamics, leaves);
        return counts;
    }
    /// The object at `index` of the description.
    btRigidBody& Object(int index) { return *_objects[index]; }

private:
    btCollisionShape* MakeShape(const host::BulletShapeDescription& description);
    /// Gives every object the broadphase leaf the described world holds for it, and the pairs
    /// that those leaves make.
    void TakeLeaves(const host::BulletWorldDescription& description);

    // Members are destroyed in reverse order, so joints go before the bodies they refer to, bodies
    // before their shapes, and the Bullet world last.
    host::BulletSetup _setup;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _objects;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> _joints;
};

inline BareBulletWorld::BareBulletWorld(const host::BulletWorldDescription& description) {
    btDiscreteDynamicsWorld& world = _setup.dynamics;
    world.setGravity(description.gravity);
    world.getSolverInfo() = description.solverInfo;
    for (const auto& [a, b] : description.joinedOwners) _setup.rules.Join(a, b);
    int inWorld = 0;
    for (const host::BulletObjectDescription& object : description.objects) {
        btRigidBody::btRigidBodyConstructionInfo info(object.mass, nullptr, MakeShape(object.shape),
                                                      object.localInertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(object.collisionFlags);
        body->setFlags(object.bodyFlags);
        body->setUserIndex(object.userIndex);
        body->setUserIndex2(object.userIndex2);
        body->setWorldTransform(object.pose);
        body->setInterpolationWorldTransform(object.interpolationPose);
        body->setLinearVelocity(object.linearVelocity);
        body->setAngularVelocity(object.angularVelocity);
        body->setLinearFactor(object.linearFactor);
        body->setAngularFactor(object.angularFactor);
        body->setDamping(object.linearDamping, object.angularDamping);
        body->setFriction(object.friction);
        body->setRestitution(object.restitution);
        if (object.inWorld) {
            world.addRigidBody(body.get(), object.group, object.mask);
            ++inWorld;
        }
        body->forceActivationState(object.activationState);
        body->setGravity(object.gravity);
        body->updateInertiaTensor();
        body->applyCentralForce(object.totalForce);
        body->applyTorque(object.totalTorque);
        _objects.push_back(std::move(body));
    }
    for (std::size_t i = 0; i < _objects.size(); ++i)
        if (!description.objects[i].inWorld) _objects[i]->setWorldArrayIndex(inWorld++);
    TakeLeaves(description);
    for (const host::BulletJointDescription& joint : description.joints) {
        btRigidBody& a =
            joint.objectA < 0 ? btTypedConstraint::getFixedBody() : *_objects[joint.objectA];
        btRigidBody& b =
            joint.objectB < 0 ? btTypedConstraint::getFixedBody() : *_objects[joint.objectB];
        auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
            a, b, joint.frameA, joint.frameB, joint.rotateOrder);
        // The motors have copy constructors but no assignment.
        new (constraint->getTranslationalLimitMotor()) btTranslationalLimitMotor2(joint.linear);
        for (int axis = 0; axis < 3; ++axis)
            new (constraint->getRotationalLimitMotor(axis))
                btRotationalLimitMotor2(joint.angular[axis]);
        for (int axis = 0; axis < 6; ++axis)
            constraint->setParam(BT_CONSTRAINT_STOP_ERP, joint.stopErp, axis);
        world.addConstraint(constraint.get(), false);
        _joints.push_back(std::move(constraint));
    }
}

namespace bare_detail {

/// Enters every pair of broadphase leaves that meet in the broadphase's pair cache (which asks
/// the pair rules), as the broadphase does for a leaf it puts in its tree.
struct LeafPairs : btDbvt::ICollide {
    explicit LeafPairs(btDbvtBroadphase& b) : broadphase(b) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        auto* first = static_cast<btDbvtProxy*>(a->data);
        auto* second = static_cast<btDbvtProxy*>(b->data);
        if (first > second) std::swap(first, second);
        broadphase.m_paircache->addOverlappingPair(first, second);
    }
    btDbvtBroadphase& broadphase;
};

/// Moves `proxy` from its stage's list to `list` (the broadphase keeps one per stage).
inline void MoveToStageList(btDbvtProxy& proxy, btDbvtProxy*& from, btDbvtProxy*& list) {
    if (proxy.links[0])
        proxy.links[0]->links[1] = proxy.links[1];
    else
        from = proxy.links[1];
    if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
    proxy.links[0] = nullptr;
    proxy.links[1] = list;
    if (list) list->links[0] = &proxy;
    list = &proxy;
}

}  // namespace bare_detail

inline void BareBulletWorld::TakeLeaves(const host::BulletWorldDescription& description) {
    // A new world's leaves are the objects' boxes as they stand, all just handed in; the
    // described world's grew with its history, and its next steps put in a tree again only the
    // objects whose boxes leave their leaves, or that stop moving.
    btDbvtBroadphase& broadphase = _setup.broadphase;
    constexpr int stages = btDbvtBroadphase::STAGECOUNT;
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        const host::BulletObjectDescription& object = description.objects[i];
        if (!object.inWorld) continue;
        auto& proxy = static_cast<btDbvtProxy&>(*_objects[i]->getBroadphaseHandle());
        proxy.m_aabbMin = object.boundsMin;
        proxy.m_aabbMax = object.boundsMax;
        btDbvtVolume leaf = btDbvtVolume::FromMM(object.leafMin, object.leafMax);
        int stage = object.leafAge == stages
                        ? stages
                        : (broadphase.m_stageCurrent - object.leafAge + stages) % stages;
        if (stage == stages) {
            broadphase.m_sets[0].remove(proxy.leaf);
            proxy.leaf = broadphase.m_sets[1].insert(leaf, &proxy);
        } else {
            broadphase.m_sets[0].update(proxy.leaf, leaf);
        }
        bare_detail::MoveToStageList(proxy, broadphase.m_stageRoots[proxy.stage],
                                     broadphase.m_stageRoots[stage]);
        proxy.stage = stage;
    }
    // The pairs made while the objects came in were of their boxes; those of leaves that no
    // longer meet go in the first step, as the described world's did.
    bare_detail::LeafPairs pairs(broadphase);
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        if (!description.objects[i].inWorld || description.objects[i].leafAge == stages) continue;
        btDbvtNode* leaf = static_cast<btDbvtProxy*>(_objects[i]->getBroadphaseHandle())->leaf;
        broadphase.m_sets[0].collideTTpersistentStack(broadphase.m_sets[0].m_root, leaf, pairs);
        broadphase.m_sets[1].collideTTpersistentStack(broadphase.m_sets[1].m_root, leaf, pairs);
    }
}

inline BareBulletWorld::~BareBulletWorld() {
    // Joints leave the world first, while both of their bodies still exist.
    for (auto& joint : _joints) _setup.dynamics.removeConstraint(joint.get());
    // Only bodies that were added have a broadphase handle; the others have nothing to be removed
    // from.
    for (auto& object : _objects)
        if (object->getBroadphaseHandle()) _setup.dynamics.removeRigidBody(object.get());
}

inline btCollisionShape* BareBulletWorld::MakeShape(
    const host::BulletShapeDescription& description) {
    std::unique_ptr<btCollisionShape> shape;
    switch (description.type) {
        case BOX_SHAPE_PROXYTYPE:
            shape = std::make_unique<btBoxShape>(description.halfExtents);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            shape = std::make_unique<btSphereShape>(description.radius);
            break;
        case CAPSULE_SHAPE_PROXYTYPE:
            if (description.upAxis == 0)
                shape = std::make_unique<btCapsuleShapeX>(description.radius,
                                                          2 * description.halfHeight);
            else if (description.upAxis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(description.radius,
                                                          2 * description.halfHeight);
            else
                shape = std::make_unique<btCapsuleShape>(description.radius,
                                                         2 * description.halfHeight);
            break;
        case COMPOUND_SHAPE_PROXYTYPE: {
            auto compound = std::make_unique<btCompoundShape>();
            for (const auto& child : description.children)
                compound->addChildShape(child.local, MakeShape(child.shape));
            shape = std::move(compound);
            break;
        }
        case EMPTY_SHAPE_PROXYTYPE:
            shape = std::make_unique<host::NowhereShape>();  // what the host gives such objects
            break;
        default:
            shape = std::make_unique<btEmptyShape>();
            break;
    }
    if (description.type != BOX_SHAPE_PROXYTYPE) shape->setMargin(description.margin);
    _shapes.push_back(std::move(shape));
    return _shapes.back().get();
}

inline void BareBulletWorld::Replay(const host::BulletStepInput& input, float dt) {
    for (const auto& [index, pose] : input.placedStatics) {
        btRigidBody& body = *_objects[index];
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        // Setting a transform does not move the broadphase proxy; this refreshes it so that the
        // step finds pairs at the new place.
        _setup.dynamics.updateSingleAabb(&body);
    }
    // The two lists run in parallel: with moving = {4, 9}, motions[1] belongs to object 9.
    for (std::size_t i = 0; i < input.moving.size(); ++i) {
        btRigidBody& body = *_objects[input.moving[i]];
        const host::BulletMotion& motion = input.motions[i];
        body.setWorldTransform(motion.pose);
        // Bullet derives a kinematic body's velocity from the way between its interpolation pose
        // and its pose: from x = 1.0 to 1.2 in 0.02 s gives 10 units per second.
        if (body.isKinematicObject()) body.setInterpolationWorldTransform(motion.interpolationPose);
        body.setLinearVelocity(motion.linearVelocity);
        body.setAngularVelocity(motion.angularVelocity);
    }
    // Bullet clears forces at the end of stepSimulation, so they must be applied again for each
    // step.
    for (const auto& [index, force] : input.forces) {
        _objects[index]->applyCentralForce(force.first);
        _objects[index]->applyTorque(force.second);
    }
    // With a fixed step equal to dt and at most one substep, Bullet takes exactly one step and
    // carries no time over.
    _setup.dynamics.stepSimulation(dt, 1, dt);
}
