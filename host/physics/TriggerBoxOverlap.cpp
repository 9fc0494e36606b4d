/*
 * Decides whether two boxes overlap and, if so, reports a single contact point to Bullet. The
 * create function picks the algorithm for each pair; for a trigger pair the constructor takes a
 * manifold from the dispatcher and the destructor hands it back. Each processCollision call runs
 * the separating-axis test afresh on the two world poses, turns its depth and normal into a point,
 * and lets Bullet refresh what the manifold holds. Only the manifold carries over between calls.
 */
#include "host/physics/TriggerBoxOverlap.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <cmath>
#include <new>

namespace host {

namespace {

/// Cross axes shorter than this (parallel edges) are covered by the face axes.
constexpr btScalar ParallelEdges = 1e-5f;

struct Overlap {
    bool touching = false;
    btScalar depth = 0;  // separation along the least separating axis: 0 or below
    btVector3 normalOnB{0, 1, 0};
};

/// Separating-axis test of two boxes; the normal points from B towards A.
Overlap TestBoxes(const btTransform& poseA, const btVector3& halfA, const btTransform& poseB,
                  const btVector3& halfB) {
    const btMatrix3x3& axesA = poseA.getBasis();
    const btMatrix3x3& axesB = poseB.getBasis();
    btVector3 offset = poseB.getOrigin() - poseA.getOrigin();  // from A to B, world space
    // r holds the cosines between A's axes (rows) and B's (columns), t the offset in A's frame.
    // The projections below are built from them, which needs both bases to be orthonormal.
    btScalar r[3][3], absR[3][3], t[3];
    for (int i = 0; i < 3; ++i) {
        btVector3 ai = axesA.getColumn(i);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ai.dot(axesB.getColumn(j));
            absR[i][j] = std::abs(r[i][j]);
        }
        t[i] = ai.dot(offset);
    }
    Overlap best;
    best.depth = -BT_LARGE_FLOAT;
    auto consider = [&](btScalar separation, const btVector3& axis) {
        // A gap on one axis proves the boxes apart, so the caller stops there; exactly 0 still
        // counts as touching.
        if (separation > 0) return false;
        // Strictly greater, so on a tie the earlier axis stays, a face before an edge pair. With
        // half extents of 1 and centres 1.5 apart along x, x gives 1.5 - 1 - 1 = -0.5 and y gives
        // -2, so x wins.
        if (separation > best.depth) {
            best.depth = separation;
            best.normalOnB = axis.dot(offset) > 0 ? -axis : axis;
        }
        return true;
    };
    // A cross axis is made unit length only when it is the least separating one so far; its
    // separation is positive exactly when the distance before the division is.
    auto considerCross = [&](btScalar distance, btScalar length, const btVector3& axis) {
        if (distance > 0) return false;
        btScalar separation = distance / length;
        if (separation > best.depth) consider(separation, axis / length);
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        btScalar extentB = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
        if (!consider(std::abs(t[i]) - halfA[i] - extentB, axesA.getColumn(i))) return {};
    }
    for (int j = 0; j < 3; ++j) {
        btScalar extentA = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
        btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (!consider(std::abs(along) - extentA - halfB[j], axesB.getColumn(j))) return {};
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            btVector3 axis = axesA.getColumn(i).cross(axesB.getColumn(j));
            btScalar length = axis.length();
            // The length is the sine of the angle between the edges; near zero, the division in
            // considerCross would magnify rounding errors into a false depth.
            if (length < ParallelEdges) continue;
            btScalar extentA = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
            btScalar extentB = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
            // The offset projected on the cross axis before it is made unit length. The extents
            // above carry the same factor, so one division by length corrects all three.
            btScalar along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (!considerCross(std::abs(along) - extentA - extentB, length, axis)) return {};
        }
    }
    best.touching = true;
    return best;
}

// Precondition: the wrapped shape is a btBoxShape. The cast does not check it, so this algorithm
// may be created for box pairs only.
const btBoxShape& Box(const btCollisionObjectWrapper& wrapper) {
    return *static_cast<const btBoxShape*>(wrapper.getCollisionShape());
}

}  // namespace

TriggerBoxOverlap::TriggerBoxOverlap(btPersistentManifold* manifold,
                                     const btCollisionAlgorithmConstructionInfo& info,
                                     const btCollisionObjectWrapper* a,
                                     const btCollisionObjectWrapper* b)
    : btActivatingCollisionAlgorithm(info, a, b), _manifold(manifold) {
    // When the dispatcher wants no collision for the pair, the manifold stays null and
    // processCollision does nothing. One passed in by the caller is used but not owned, so the
    // destructor leaves it alone.
    if (!_manifold &&
        m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject())) {
        _manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
        _ownManifold = true;
    }
}

TriggerBoxOverlap::~TriggerBoxOverlap() {
    if (_ownManifold && _manifold) m_dispatcher->releaseManifold(_manifold);
}

void TriggerBoxOverlap::processCollision(const btCollisionObjectWrapper* a,
                                         const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                                         btManifoldResult* result) {
    if (!_manifold) return;
    // Must come before addContactPoint and refreshContactPoints, which both work on the manifold
    // set here.
    result->setPersistentManifold(_manifold);
    const btTransform& poseA = a->getWorldTransform();
    const btTransform& poseB = b->getWorldTransform();
    Overlap overlap = TestBoxes(poseA, Box(*a).getHalfExtentsWithMargin(), poseB,
                                Box(*b).getHalfExtentsWithMargin());
    if (overlap.touching) {
        // One point midway between the centres, its two ends `depth` apart along the normal.
        btVector3 middle = (poseA.getOrigin() + poseB.getOrigin()) * btScalar(0.5);
        // Bullet expects the point on B and finds A's by adding normal times depth. For A at x = 0
        // and B at 1.5 with half extents of 1, the middle is 0.75, the normal -x and the depth
        // -0.5: B's point is at 0.5 and A's at 1.0, each on its own face.
        result->addContactPoint(overlap.normalOnB,
                                middle - overlap.normalOnB * (overlap.depth * btScalar(0.5)),
                                overlap.depth);
    }
    // Runs without an overlap too, so that points left from earlier steps are dropped once the
    // boxes have moved apart.
    if (_ownManifold) result->refreshContactPoints();
}

btCollisionAlgorithm* TriggerBoxOverlap::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
    bool trigger = !a->getCollisionObject()->hasContactResponse() ||
                   !b->getCollisionObject()->hasContactResponse();
    if (!trigger) {
        // Bullet gives an algorithm's memory back to the dispatcher, so it must be allocated there
        // and constructed in place, not with plain new.
        void* memory =
            info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btBoxBoxCollisionAlgorithm));
        return new (memory) btBoxBoxCollisionAlgorithm(nullptr, info, a, b);
    }
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxOverlap));
    return new (memory) TriggerBoxOverlap(nullptr, info, a, b);
}

}  // namespace host
