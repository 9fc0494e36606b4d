#pragma once
// The Bullet configuration that the physics world hands Bullet, in one place so that a
// benchmark's bare Bullet world can be built the same way: Bullet's default collision
// configuration with the trigger box overlap test registered for box pairs, a dynamic AABB tree
// broadphase, the sequential-impulse solver (with room to grow: HeadroomSolver.h), a dynamics world
// that solves every body in one group, gravity of -9.81 m/s² on y, bounds of static objects
// refreshed only when they move, bounds of each body's pose alone (not swept from its last pose:
// nothing sweeps ahead), the pair rules below as the broadphase filter, and every broadphase pair
// whose bounds no longer meet dropped in the step it stops meeting (Bullet's default checks a
// tenth of the pairs per step, so when a pair goes would depend on where it sits in the pair
// list).
//
// Pair rules: two objects meet when their groups and masks allow it and they belong neither to
// the same owner nor to two owners joined by a joint.  An object's owner is the number in its
// user index 2 (0 or below: none).
#include <btBulletDynamicsCommon.h>

#include <utility>
#include <vector>

#include "host/physics/HeadroomSolver.h"
#include "host/physics/SingleGroupWorld.h"
#include "host/physics/TriggerBoxOverlap.h"

namespace host {

class PairRules : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

    /// Owners `a` and `b` are joined (once more); their objects stop meeting.
    void Join(int a, int b);
    /// One joint between `a` and `b` less.
    void Part(int a, int b);
    bool Jointed(int a, int b) const;
    /// Makes room for `joints` joined pairs.
    void Reserve(std::size_t joints) { _joined.reserve(joints); }
    /// Every joined pair of owners, once per joint, in order.
    const std::vector<std::pair<int, int>>& JoinedOwners() const { return _joined; }

private:
    // Sorted; a vector rather than a tree, so that joining after a part reuses its memory.
    std::vector<std::pair<int, int>> _joined;
};

struct BulletSetup {
    BulletSetup();
    ~BulletSetup();
    BulletSetup(const BulletSetup&) = delete;
    BulletSetup& operator=(const BulletSetup&) = delete;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    TriggerBoxOverlap::CreateFunc triggerBoxes;
    btDbvtBroadphase broadphase;
    HeadroomSolver solver;
    SingleGroupWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    PairRules rules;
};

}  // namespace host
