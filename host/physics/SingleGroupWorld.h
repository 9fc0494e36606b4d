#pragma once
// Bullet's dynamics world, solving every body in one group.  Bullet's island split looks up each
// island's joints with a scan of all joints, which costs islands × joints per step; a stack of
// one-way links (each follower its own island) made that the largest cost of a frame.  Every
// body here is kept awake (the proxies of one-way joints are not in the world at all), so
// islands have nothing else to offer, and none are worked out.  Contacts of pairs that take
// no response (triggers) are left out of the solve, as the island split leaves them out.
// The contacts are solved in an order of their own (ContactOrder), not in the order the
// dispatcher happens to hold them, so that a pair left out of the broadphase elsewhere in the
// world does not change how the others are solved.
//
// The passes over every body do only what Bullet's own would make of them: no body sweeps ahead
// (none has a continuous-collision threshold), so the predictive-contact pass, which would
// integrate every body only to find that out, just resets the hit fractions; and a body that the
// step left as the motion prediction found it (the same pose and velocities, bit for bit: a
// loose pickup at rest) takes the pose the prediction already integrated instead of integrating
// it again.  A world that sweeps ahead or applies speculative restitution gets Bullet's passes.
#include <btBulletDynamicsCommon.h>

namespace host {

/// Whether manifold `a` is solved before `b`: by the world array indices of their objects,
/// then by the shape indices of their first points (the children of compounds).
bool ContactOrder(const btPersistentManifold* a, const btPersistentManifold* b);

class SingleGroupWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void solveConstraints(btContactSolverInfo& solverInfo) override;
    /// No islands: nothing here is solved or put to sleep by island.
    void calculateSimulationIslands() override {}
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    /// Makes room for `objects` collision objects (as many of them bodies) and `constraints`
    /// constraints, so that adding them later takes no memory.
    void Reserve(int objects, int constraints);

private:
    /// What a dynamic body's prediction integrated from: its pose and velocities.
    struct Predicted {
        btTransform pose = btTransform::getIdentity();
        btVector3 linearVelocity{0, 0, 0}, angularVelocity{0, 0, 0};
    };

    /// Whether any body would sweep ahead in this step (Bullet's continuous collision).
    bool AnySweeps() const;

    btAlignedObjectArray<Predicted> _predicted;  // by place in m_nonStaticRigidBodies
    btAlignedObjectArray<btCollisionObject*> _bodies;
    btAlignedObjectArray<btPersistentManifold*> _manifolds;
};

}  // namespace host
