#pragma once
// A bare Bullet world built from what the game's physics world hands Bullet
// (BulletWorldDescription): the same objects, shapes, flags, constraints, proxies and pair rules,
// in the same Bullet configuration (BulletSetup), with no scene, behaviours or host bookkeeping. It
// steps the way the host steps (one fixed step), with the motions the host recorded for each step
// (Replay). Counts() proves that it holds the same work as the game.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <new>
#include <vector>

#include "host/physics/BulletSetup.h"
#include "host/physics/BulletWorldDescription.h"
#include "host/physics/NowhereShape.h"

class BareBulletWorld {
public:
    explicit BareBulletWorld(const host::BulletWorldDescription& description);
    ~BareBulletWorld();
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    /// One fixed step of `dt` seconds of the world as it stands (proxies as the description gave
    /// them).
    void StepAsIs(float dt) { _setup.dynamics.stepSimulation(dt, 1, dt); }
    /// One step of `dt` seconds with the motions and forces the host handed Bullet (an input
    /// that is not whole: the same objects as this world's description).
    void Replay(const host::BulletStepInput& input, float dt);
    host::BulletCounts Counts() { return host::CountBulletWork(_setup.dynamics); }
    /// The object at `index` of the description.
    btRigidBody& Object(int index) { return *_objects[index]; }

private:
    btCollisionShape* MakeShape(const host::BulletShapeDescription& description);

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

inline BareBulletWorld::~BareBulletWorld() {
    for (auto& joint : _joints) _setup.dynamics.removeConstraint(joint.get());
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
        _setup.dynamics.updateSingleAabb(&body);
    }
    for (std::size_t i = 0; i < input.moving.size(); ++i) {
        btRigidBody& body = *_objects[input.moving[i]];
        const host::BulletMotion& motion = input.motions[i];
        body.setWorldTransform(motion.pose);
        if (body.isKinematicObject()) body.setInterpolationWorldTransform(motion.interpolationPose);
        body.setLinearVelocity(motion.linearVelocity);
        body.setAngularVelocity(motion.angularVelocity);
    }
    for (const auto& [index, force] : input.forces) {
        _objects[index]->applyCentralForce(force.first);
        _objects[index]->applyTorque(force.second);
    }
    _setup.dynamics.stepSimulation(dt, 1, dt);
}
