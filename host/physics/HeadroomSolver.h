#pragma once
// Bullet's sequential-impulse solver, with room to grow in its per-step pools.  Bullet sizes
// its pools of solver bodies, joint rows and their orders to exactly what a step needs, so
// each step with one body or joint more than any before (a brick picked up) takes new arrays
// from the heap.  Before each solve these pools are given room for twice what the step could
// need whenever they would otherwise grow; the solve itself is Bullet's, unchanged.
#include <btBulletDynamicsCommon.h>

namespace host {

class HeadroomSolver : public btSequentialImpulseConstraintSolver {
public:
    /// Makes room now for steps with `bodies` bodies in the world and `joints` six-axis joints
    /// (each may bring a body of its own).
    void Reserve(int bodies, int joints);

protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info,
                                          btIDebugDraw* debugDrawer) override;
};

}  // namespace host
