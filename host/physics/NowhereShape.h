#pragma once
// The shape of the objects that meet nothing (bodies without colliders, and the hidden proxies
// of one-way joints, which stay out of the collision world): its bounds are one fixed point far
// below the world, whatever the pose.  The broadphase then never moves such a body however it
// moves, and no other object's search of the broadphase passes near it.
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
