#pragma once
// A bare Bullet world for side-by-side figures: boxes and spring joints added directly, with no
// scene, behaviours or host bookkeeping, stepped the way the host steps (one fixed step).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "host/math/Math.h"

class BareBulletWorld {
public:
    BareBulletWorld() { _world.setGravity(btVector3(0, -9.81f, 0)); }
    ~BareBulletWorld() {
        for (auto& joint : _joints) _world.removeConstraint(joint.get());
        for (auto& body : _bodies) _world.removeRigidBody(body.get());
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    /// Adds a box of `halfExtents` (m) at `position`; mass 0 with `kinematic` makes a moved body.
    btRigidBody* AddBox(const host::Vec3& halfExtents, const host::Vec3& position, float mass,
                        bool trigger, bool kinematic = false) {
        _shapes.push_back(
            std::make_unique<btBoxShape>(btVector3(halfExtents.x, halfExtents.y, halfExtents.z)));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) _shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, _shapes.back().get(), inertia);
        info.m_startWorldTransform.setOrigin(btVector3(position.x, position.y, position.z));
        auto body = std::make_unique<btRigidBody>(info);
        int flags = body->getCollisionFlags();
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        body->setActivationState(DISABLE_DEACTIVATION);
        _world.addRigidBody(body.get());
        if (trigger) body->setGravity(btVector3(0, 0, 0));
        _bodies.push_back(std::move(body));
        return _bodies.back().get();
    }

    /// Joins `body` to `front` where they stand now: rotation and the linear axes locked but
    /// `springAxis` (0 x, 1 y, 2 z), which is a spring of `stiffness` (N/m) and `damping`.
    void AddSpringJoint(btRigidBody& body, btRigidBody& front, int springAxis, float stiffness,
                        float damping) {
        btTransform inBody = btTransform::getIdentity();
        btTransform inFront = front.getWorldTransform().inverse() * body.getWorldTransform();
        auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(body, front, inBody, inFront);
        btVector3 lower(0, 0, 0), upper(0, 0, 0);
        lower[springAxis] = 1;  // lower above upper: the axis is free
        upper[springAxis] = -1;
        joint->setLinearLowerLimit(lower);
        joint->setLinearUpperLimit(upper);
        joint->setAngularLowerLimit(btVector3(0, 0, 0));
        joint->setAngularUpperLimit(btVector3(0, 0, 0));
        joint->enableSpring(springAxis, true);
        joint->setStiffness(springAxis, stiffness, false);
        joint->setDamping(springAxis, damping, false);
        _world.addConstraint(joint.get(), true);
        _joints.push_back(std::move(joint));
    }

    /// One fixed step of `dt` seconds.
    void Step(float dt) { _world.stepSimulation(dt, 1, dt); }

private:
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::vector<std::unique_ptr<btBoxShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> _joints;
};
