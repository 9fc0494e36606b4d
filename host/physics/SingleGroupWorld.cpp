/*
 * Runs the contact and joint solve of a physics step as one solver call. The non-static bodies,
 * and the manifolds that hold contacts and want a response, are gathered into two member arrays.
 * The manifolds are then sorted, and everything goes to the solver with the world's joints,
 * between its prepareSolve and allSolved calls.
 */
#include "host/physics/SingleGroupWorld.h"

#include <algorithm>
#include <tuple>

namespace host {

namespace {

// Reads contact point 0, so the manifold must hold at least one point; solveConstraints leaves
// empty manifolds out before it sorts. Tuples compare left to right: objects (2, 5) come before
// (2, 7) whatever their shape indices.
auto ContactKey(const btPersistentManifold& manifold) {
    const btManifoldPoint& first = manifold.getContactPoint(0);
    return std::make_tuple(manifold.getBody0()->getWorldArrayIndex(),
                           manifold.getBody1()->getWorldArrayIndex(), first.m_index0,
                           first.m_index1, first.m_partId0, first.m_partId1);
}

}  // namespace

bool ContactOrder(const btPersistentManifold* a, const btPersistentManifold* b) {
    return ContactKey(*a) < ContactKey(*b);
}

namespace {

/// ContactOrder, ties kept in the dispatcher's order (`m_index1a` is a manifold's place in the
/// dispatcher's list): the order of a stable sort, from a sort that needs no buffer.
bool ContactOrderThenPlace(const btPersistentManifold* a, const btPersistentManifold* b) {
    if (ContactOrder(a, b)) return true;
    if (ContactOrder(b, a)) return false;
    return a->m_index1a < b->m_index1a;
}

}  // namespace

void SingleGroupWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    // Resizing to 0 keeps the allocated memory, so a later step refills the array without
    // allocating until it has to grow.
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
    if (_manifolds.size() > 1)
        std::sort(&_manifolds[0], &_manifolds[0] + _manifolds.size(), ContactOrderThenPlace);
    // An empty array has no element 0 to point at, so the solver gets null with a count of 0.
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
