#pragma once
// Box against box when either side takes no contact response (a trigger): an overlap test on the
// fifteen separating axes instead of Bullet's clipping of the two boxes, which builds up to four
// contact points that nothing reads.  An overlapping pair keeps one point in its manifold, at
// the depth of the least separating axis, so it touches, lingers and breaks off as the clipped
// points would; the notices are the same.  Solid pairs still go to Bullet's box-box algorithm.
#include <btBulletDynamicsCommon.h>

namespace host {

class TriggerBoxOverlap : public btActivatingCollisionAlgorithm {
public:
    TriggerBoxOverlap(btPersistentManifold* manifold,
                      const btCollisionAlgorithmConstructionInfo& info,
                      const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b);
    ~TriggerBoxOverlap() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (_manifold && _ownManifold) manifolds.push_back(_manifold);
    }

    /// Makes this algorithm for trigger pairs of boxes and Bullet's box-box one for the others.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };

private:
    bool _ownManifold = false;
    btPersistentManifold* _manifold = nullptr;
};

}  // namespace host
