// The host's Bullet world skips work in its passes over every body (SingleGroupWorld.h); with
// nothing to solve, each body must still come out of every step exactly as Bullet's own world
// leaves it, bit for bit: at rest, moving, turned by the host before each step as a loose pickup
// is, or with a sweep threshold that sends the world back to Bullet's passes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "host/physics/BulletSetup.h"

namespace {

struct BodyCase {
    const char* name;
    btVector3 linear, angular;  // m/s, rad/s
    bool gravity;
    bool turnedEachStep;      // the host sets a new pose before each step, as MoveRotation does
    btScalar sweepThreshold;  // m; 0: none
};

/// Bullet's own dynamics world, as it comes.
struct PlainWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

std::unique_ptr<btRigidBody> MakeBody(btCollisionShape& shape, const BodyCase& c) {
    btVector3 inertia;
    shape.calculateLocalInertia(1, inertia);
    auto body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &shape, inertia));
    body->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), {1, 2, 3}));
    body->setInterpolationWorldTransform(body->getWorldTransform());
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setLinearVelocity(c.linear);
    body->setAngularVelocity(c.angular);
    if (!c.gravity) body->setFlags(BT_DISABLE_WORLD_GRAVITY);
    body->setCcdMotionThreshold(c.sweepThreshold);
    body->setCcdSweptSphereRadius(0.1f);
    return body;
}

void Turn(btRigidBody& body) {
    btTransform pose = body.getWorldTransform();
    pose.setRotation(pose.getRotation() * btQuaternion(btVector3(0, 1, 0), 0.026f));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
}

bool SameBits(const btTransform& a, const btTransform& b) {
    return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
}

bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0;
}

}  // namespace

TEST(BodyPasses, EveryBodyEndsEachStepAsInBulletsOwnWorld) {
    const BodyCase cases[] = {
        {"at rest", {0, 0, 0}, {0, 0, 0}, false, false, 0},
        {"at rest, turned each step", {0, 0, 0}, {0, 0, 0}, false, true, 0},
        {"falling", {0, 0, 0}, {0, 0, 0}, true, false, 0},
        {"moving and spinning", {3, 0, -10}, {0.5f, 2, 0}, false, false, 0},
        {"moving with a sweep threshold", {0, 0, -30}, {0, 0, 0}, true, false, 0.05f},
    };
    const btScalar dt = 1.0f / 60.0f;
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        host::BulletSetup host;
        // A body with a threshold sweeps only in a world that sweeps ahead; that world gets
        // Bullet's own passes.
        host.dynamics.getDispatchInfo().m_useContinuous = c.sweepThreshold > 0;
        PlainWorld plain;
        plain.dynamics.setGravity(host.dynamics.getGravity());
        btBoxShape shape(btVector3(0.6f, 0.2f, 0.3f));
        std::unique_ptr<btRigidBody> ours = MakeBody(shape, c), theirs = MakeBody(shape, c);
        host.dynamics.addRigidBody(ours.get());
        plain.dynamics.addRigidBody(theirs.get());
        for (int step = 0; step < 120; ++step) {
            if (c.turnedEachStep) {
                Turn(*ours);
                Turn(*theirs);
            }
            host.dynamics.stepSimulation(dt, 1, dt);
            plain.dynamics.stepSimulation(dt, 1, dt);
            ASSERT_TRUE(SameBits(ours->getWorldTransform(), theirs->getWorldTransform()) &&
                        SameBits(ours->getInterpolationWorldTransform(),
                                 theirs->getInterpolationWorldTransform()) &&
                        SameBits(ours->getLinearVelocity(), theirs->getLinearVelocity()) &&
                        SameBits(ours->getAngularVelocity(), theirs->getAngularVelocity()))
                << "step " << step;
        }
        host.dynamics.removeRigidBody(ours.get());
        plain.dynamics.removeRigidBody(theirs.get());
    }
}
