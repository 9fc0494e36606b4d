/*
 * Runs a Bullet step with one solver call for all bodies and contacts, and skips repeated
 * integration. The prediction pass records each body's pose and velocities after Bullet has
 * predicted its motion; the integration pass later compares the body with that record to decide
 * whether the predicted pose still holds. Records are matched by place in m_nonStaticRigidBodies,
 * so that list must keep its order between the two passes. The arrays are members so that their
 * storage is reused from step to step.
 */
#include "host/physics/SingleGroupWorld.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace host {

namespace {

// Reads contact point 0, so the manifold must have at least one contact; solveConstraints drops
// empty ones before sorting.
auto ContactKey(const btPersistentManifold& manifold) {
    const btManifoldPoint& first = manifold.getContactPoint(0);
    // Tuples compare from left to right: objects (2, 5) come before (2, 7) whatever their shape
    // indices. Indices rather than addresses keep the order independent of where objects lie in
    // memory.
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

// _manifolds is not sized here; it grows with the number of touching pairs.
void SingleGroupWorld::Reserve(int objects, int constraints) {
    m_collisionObjects.reserve(objects);
    m_nonStaticRigidBodies.reserve(objects);
    _bodies.reserve(objects);
    _predicted.reserve(objects);
    m_constraints.reserve(constraints);
}

void SingleGroupWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    // resize(0) keeps the storage, where clear() would free it.
    _bodies.resize(0);
    // The solver takes an array of btCollisionObject pointers, and an array of btRigidBody
    // pointers does not convert to one, hence the copy.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        _bodies.push_back(m_nonStaticRigidBodies[i]);
    _manifolds.resize(0);
    btDispatcher& dispatcher = *getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // A manifold can outlive its contacts while the bounds of its pair still overlap. Testing
        // the count here also meets ContactKey's precondition.
        if (manifold->getNumContacts() > 0 &&
            dispatcher.needsResponse(manifold->getBody0(), manifold->getBody1()))
            _manifolds.push_back(manifold);
    }
    if (_manifolds.size() > 1)
        std::sort(&_manifolds[0], &_manifolds[0] + _manifolds.size(), ContactOrderThenPlace);
    // Element 0 of an empty array must not be indexed, so empty lists are passed as null with a
    // count of 0.
    btCollisionObject** bodies = _bodies.size() ? &_bodies[0] : nullptr;
    btPersistentManifold** manifolds = _manifolds.size() ? &_manifolds[0] : nullptr;
    btTypedConstraint** constraints = m_constraints.size() ? &m_constraints[0] : nullptr;
    // Bullet's solver expects prepareSolve before the groups and allSolved after them; here there
    // is a single group.
    m_constraintSolver->prepareSolve(_bodies.size(), _manifolds.size());
    m_constraintSolver->solveGroup(bodies, _bodies.size(), manifolds, _manifolds.size(),
                                   constraints, m_constraints.size(), solverInfo, getDebugDrawer(),
                                   &dispatcher);
    m_constraintSolver->allSolved(solverInfo, getDebugDrawer());
}

bool SingleGroupWorld::AnySweeps() const {
    // With continuous collision switched off, the bodies' thresholds do not matter.
    if (!getDispatchInfo().m_useContinuous) return false;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) return true;
    return false;
}

void SingleGroupWorld::predictUnconstraintMotion(btScalar timeStep) {
    // Must come before the recording: Bullet damps the velocities in this call, so values taken
    // earlier would differ from the body's even if nothing touched it afterwards.
    btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
    // Room for twice the bodies when it grows: a joint's proxy joining in play takes no memory.
    if (_predicted.capacity() < m_nonStaticRigidBodies.size())
        _predicted.reserve(2 * m_nonStaticRigidBodies.size());
    // Kinematic bodies get a slot too, though integration skips them, so that index i means the
    // same body in both arrays.
    _predicted.resize(m_nonStaticRigidBodies.size());
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        const btRigidBody& body = *m_nonStaticRigidBodies[i];
        Predicted& predicted = _predicted[i];
        predicted.pose = body.getWorldTransform();
        predicted.linearVelocity = body.getLinearVelocity();
        predicted.angularVelocity = body.getAngularVelocity();
    }
}

void SingleGroupWorld::createPredictiveContacts(btScalar timeStep) {
    if (AnySweeps()) return btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    // Contacts predicted in an earlier step that did sweep must not reach this step's solve.
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        m_nonStaticRigidBodies[i]->setHitFraction(1);
}

namespace {

bool SameBits(const btTransform& a, const btTransform& b) {
    // Comparing bits can call equal values different, such as 0 and -0, but that costs just one
    // extra integration.
    return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
}

bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0;  // the fourth lane is padding
}

}  // namespace

void SingleGroupWorld::integrateTransforms(btScalar timeStep) {
    // A differing size means bodies joined or left since the prediction, so the records no longer
    // line up by index.
    if (m_applySpeculativeContactRestitution || AnySweeps() ||
        _predicted.size() != m_nonStaticRigidBodies.size())
        return btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    btTransform next;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        // Reset before the skip below, so that inactive and kinematic bodies get it as well.
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        // A body whose velocity the solver changed fails the comparison and is integrated afresh.
        // The time step is not compared, so this pass must be given the same one as the
        // prediction.
        const Predicted& from = _predicted[i];
        // The integration is a function of these bits alone: unchanged, it gives the pose the
        // prediction stored as the interpolation pose.
        if (SameBits(body.getWorldTransform(), from.pose) &&
            SameBits(body.getLinearVelocity(), from.linearVelocity) &&
            SameBits(body.getAngularVelocity(), from.angularVelocity))
            next = body.getInterpolationWorldTransform();
        else
            body.predictIntegratedTransform(timeStep, next);
        // Needed for a reused pose too: the prediction filled in just the interpolation pose, and
        // this call sets the world transform and updates the world inertia.
        body.proceedToTransform(next);
    }
}

}  // namespace host
