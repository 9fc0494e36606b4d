#pragma once
// Bullet's dynamics world, solving every body in one group.  Bullet's island split looks up each
// island's joints with a scan of all joints, which costs islands × joints per step; a stack of
// one-way links (each follower its own island) made that the largest cost of a frame.  Every
// body here is kept awake, so islands have nothing else to offer.  Contacts of pairs that take
// no response (triggers) are left out of the solve, as the island split leaves them out.
// The contacts are solved in an order of their own (ContactOrder), not in the order the
// dispatcher happens to hold them, so that a pair left out of the broadphase elsewhere in the
// world does not change how the others are solved.
#include <btBulletDynamicsCommon.h>

namespace host {

/// Whether manifold `a` is solved before `b`: by the world array indices of their objects,
/// then by the shape indices of their first points (the children of compounds).
bool ContactOrder(const btPersistentManifold* a, const btPersistentManifold* b);

class SingleGroupWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    btAlignedObjectArray<btCollisionObject*> _bodies;
    btAlignedObjectArray<btPersistentManifold*> _manifolds;
};

}  // namespace host
