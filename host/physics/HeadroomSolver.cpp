#include "host/physics/HeadroomSolver.h"

namespace host {

namespace {

/// Bullet's contact points per manifold, and rows per six-axis joint, at most.
constexpr int kPointsPerManifold = 4;
constexpr int kRowsPerJoint = 6;

/// Gives `pool` room for twice `needed` if it holds less than `needed`.
template <class T>
void Headroom(btAlignedObjectArray<T>& pool, int needed) {
    if (pool.capacity() < needed) pool.reserve(2 * needed);
}

}  // namespace

void HeadroomSolver::Reserve(int bodies, int joints) {
    int rows = joints * kRowsPerJoint;
    m_tmpSolverBodyPool.reserve(bodies + joints + 1);
    m_kinematicBodyUniqueIdToSolverBodyTable.reserve(bodies + joints);
    m_tmpConstraintSizesPool.reserve(joints);
    m_tmpSolverNonContactConstraintPool.reserve(rows);
    m_orderNonContactConstraintPool.reserve(rows);
}

btScalar HeadroomSolver::solveGroupCacheFriendlySetup(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* debugDrawer) {
    int contacts = numManifolds * kPointsPerManifold;
    int rows = numConstraints * kRowsPerJoint;
    // A joint may bring a body the world does not hold (a one-way joint's proxy); and the fixed
    // body.
    Headroom(m_tmpSolverBodyPool, numBodies + numConstraints + 1);
    Headroom(m_tmpConstraintSizesPool, numConstraints);
    Headroom(m_tmpSolverNonContactConstraintPool, rows);
    Headroom(m_orderNonContactConstraintPool, rows);
    Headroom(m_tmpSolverContactConstraintPool, contacts);
    Headroom(m_orderTmpConstraintPool, contacts);
    Headroom(m_tmpSolverContactFrictionConstraintPool, contacts);
    Headroom(m_orderFrictionConstraintPool, contacts);
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
}

}  // namespace host
