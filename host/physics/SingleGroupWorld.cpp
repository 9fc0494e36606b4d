#include "host/physics/SingleGroupWorld.h"

namespace host {

void SingleGroupWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    _bodies.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        _bodies.push_back(m_nonStaticRigidBodies[i]);
    _manifolds.resize(0);
    btDispatcher& dispatcher = *getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() > 0 &&
            dispatcher.needsResponse(manifold->getBody0(), manifold->getBody1()))
            _manifolds.push_back(manifold);
    }
    btCollisionObject** bodies = _bodies.size() ? &_bodies[0] : nullptr;
    btPersistentManifold** manifolds = _manifolds.size() ? &_manifolds[0] : nullptr;
    btTypedConstraint** constraints = m_constraints.size() ? &m_constraints[0] : nullptr;
    m_constraintSolver->prepareSolve(_bodies.size(), _manifolds.size());
    m_constraintSolver->solveGroup(bodies, _bodies.size(), manifolds, _manifolds.size(),
                                   constraints, m_constraints.size(), solverInfo, getDebugDrawer(),
                                   &dispatcher);
    m_constraintSolver->allSolved(solverInfo, getDebugDrawer());
}

}  // namespace host
