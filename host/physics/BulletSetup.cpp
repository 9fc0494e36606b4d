/*
 * Wires up a Bullet world and decides which object pairs may meet. The constructor installs the
 * rules as pair filter, which Bullet then consults for candidate pairs, using the joints recorded
 * by Join and Part.
 */
#include "host/physics/BulletSetup.h"

#include <algorithm>

namespace host {

namespace {

std::pair<int, int> Ordered(int a, int b) {
    // Smaller number first, so (5, 2) and (2, 5) are the same key.
    return {std::min(a, b), std::max(a, b)};
}

int OwnerOf(const btBroadphaseProxy& proxy) {
    return static_cast<const btCollisionObject*>(proxy.m_clientObject)->getUserIndex2();
}

}  // namespace

bool PairRules::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        return false;
    int ownerA = OwnerOf(*a), ownerB = OwnerOf(*b);
    if (ownerA <= 0 || ownerB <= 0) return true;
    return ownerA != ownerB && !Jointed(ownerA, ownerB);
}

void PairRules::Join(int a, int b) {
    _joined.insert(Ordered(a, b));
}

void PairRules::Part(int a, int b) {
    // Erasing by iterator removes one joint; erasing by key would remove all joints of the pair.
    if (auto it = _joined.find(Ordered(a, b)); it != _joined.end()) _joined.erase(it);
}

bool PairRules::Jointed(int a, int b) const {
    return _joined.count(Ordered(a, b)) > 0;
}

BulletSetup::BulletSetup() {
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &triggerBoxes);
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    dynamics.getPairCache()->setOverlapFilterCallback(&rules);
    dynamics.setForceUpdateAllAabbs(false);
    broadphase.m_cupdates = 100;  // percent of the pairs checked for ending each step
}

BulletSetup::~BulletSetup() {
    // Members are destroyed in reverse order, so rules goes before dynamics.
    dynamics.getPairCache()->setOverlapFilterCallback(nullptr);
}

}  // namespace host
