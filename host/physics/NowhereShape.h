#pragma once
// The shape of the objects that meet nothing (the hidden proxies of one-way joints, bodies
// without colliders): its bounds are one fixed point far below the world, whatever the pose.
// The broadphase then never moves such an object however it moves, an asleep proxy's bounds
// (never refreshed) do not lie stale where its leader once was, and no other object's search
// of the broadphase passes near them.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

namespace host {

class NowhereShape : public btEmptyShape {
public:
    /// Where the bounds are, metres.
    static btVector3 Where() { return {0, -1.0e4f, 0}; }

    void getAabb(const btTransform& /*pose*/, btVector3& low, btVector3& high) const override {
        low = high = Where();
    }
};

}  // namespace host
