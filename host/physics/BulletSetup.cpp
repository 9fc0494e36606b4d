#include "host/physics/BulletSetup.h"

#include <algorithm>

#include "host/physics/BulletHeap.h"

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
    std::pair<int, int> owners = Ordered(a, b);
    _joined.insert(std::upper_bound(_joined.begin(), _joined.end(), owners), owners);
}

void PairRules::Part(int a, int b) {
    std::pair<int, int> owners = Ordered(a, b);
    auto it = std::lower_bound(_joined.begin(), _joined.end(), owners);
    if (it != _joined.end() && *it == owners) _joined.erase(it);
}

bool PairRules::Jointed(int a, int b) const {
    return std::binary_search(_joined.begin(), _joined.end(), Ordered(a, b));
}

BulletSetup::BulletSetup() {
    UseBulletHeap();
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &triggerBoxes);
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    dynamics.getPairCache()->setOverlapFilterCallback(&rules);
    dynamics.setForceUpdateAllAabbs(false);
    // No body has a continuous-collision threshold, and the contact tests look at the step's
    // poses: bounds swept from the last pose only made pairs that nothing touched in.
    dynamics.getDispatchInfo().m_useContinuous = false;
    broadphase.m_cupdates = 100;  // percent of the pairs checked for ending each step
}

BulletSetup::~BulletSetup() {
    // Members are destroyed in reverse order, so rules goes before dynamics.
    dynamics.getPairCache()->setOverlapFilterCallback(nullptr);
}

}  // namespace host
