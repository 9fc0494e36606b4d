#pragma once
// The physics of a world, on Bullet: bodies, colliders and joints register themselves while
// enabled on an active node.  Each fixed step (after every behaviour's OnFixedUpdate):
//   1. nodes moved by game code since the last step teleport their bodies (kinematic: move);
//      velocities, forces and joint settings are handed to Bullet;
//   2. Bullet advances one fixed step (stepSimulation(dt, 1, dt));
//   3. dynamic bodies write their nodes' world pose and read back their velocities;
//   4. contacts that began are announced: OnTriggerEnter / OnCollisionEnter on every enabled
//      behaviour of the collider's node and, if different, of its body's node.
//
// Contact begin rule: a pair of colliders touches in a step when Bullet's persistent manifold
// for the pair holds a point closer than the contact threshold.  A pair that was not touching
// begins a contact (one notice to each side); the contact ends only after the pair has not
// touched for `ContactDebounceSteps` steps in a row, or when either collider leaves the world.
// So a body sliding along the ground, which loses its points on a step it lifts off, gets one
// entry per ground piece, and a contact that really ends and begins again notifies again.
// Box pairs with a trigger on a side get their point from an overlap test of the two boxes
// (TriggerBoxOverlap.h) instead of Bullet's box clipping: the same touches, at a fraction of
// the cost.
// Trigger notices need a body on at least one side; collision notices need a dynamic body on
// at least one side and two solid colliders.  The contacts that begin in a step are announced
// in the order of the colliders' registration (the first collider's, then the second's).
// Same inputs give the same results, and a pair that is never made (a trigger-only body and a
// static solid nobody listens to, see TriggerInterest.h) changes nothing else.
//
// Bodies integrate without Bullet's gyroscopic term (its default for new bodies is an implicit
// one): the host's bodies are bricks, runners and obstacles whose turning is set by game code
// (angular velocities, locked rotations, joints), and the game's motion was tuned without it;
// the term would make a brick set spinning about a tilted axis precess, and costs a 3 × 3 solve
// per body per step.  A steady step allocates no memory in the host.  The Bullet configuration
// is in BulletSetup.h; DescribeBullet hands out what the world gives Bullet, for benchmarks.
#include <functional>
#include <memory>
#include <vector>

#include "host/math/Math.h"
#include "host/scene/World.h"

struct btDbvtAabbMm;

namespace host {

class Collider;
class ConfigurableJoint;
class RigidBody;
struct BulletCounts;
struct BulletStepInput;
struct BulletWorldDescription;

class PhysicsWorld : public WorldSystem {
public:
    /// Steps without touching before a contact counts as ended.
    static constexpr int ContactDebounceSteps = 3;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void PhysicsStep(float dt) override;

    /// m/s², default (0, -9.81, 0).
    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

    int BodyCount() const;
    int ColliderCount() const;
    int JointCount() const;
    /// Pairs of colliders currently counted as touching.
    int ContactCount() const;

    /// Writes what the world hands Bullet now into `description` (BulletWorldDescription.h), for
    /// benchmarks.
    void DescribeBullet(BulletWorldDescription& description) const;
    /// Objects, pairs, manifolds, contact points and constraint rows in Bullet's world now.
    BulletCounts CountBullet() const;
    /// host::CountMovedLeaves of Bullet's world: read after every step, the broadphase leaves
    /// the step put in the tree again.
    long CountMovedLeaves(std::vector<btDbvtAabbMm>& leaves) const;
    /// Calls `hook(false)` in every step just before Bullet steps and `hook(true)` just after
    /// (an empty one: nothing), for benchmarks that record what the step hands Bullet.
    void SetBulletStepHook(std::function<void(bool after)> hook);
    /// Appends what the world hands Bullet now to `record`: the whole world when it is the
    /// first entry or the world's layout changed since the last call, else the motions.
    void RecordBulletInput(std::vector<BulletStepInput>& record);

private:
    friend class RigidBody;
    friend class Collider;
    friend class ConfigurableJoint;
    template <class>
    friend class PhysicsMember;

    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(ConfigurableJoint& joint);
    void Remove(ConfigurableJoint& joint);
    /// A body's mass, kinematic flag, gravity switch or frozen axes changed: rebuild it.
    void SettingsChanged();
    /// A joint's settings or connection changed: look at the joints again before the next step.
    void JointChanged();
    /// The collider's shape or trigger flag changed: rebuild it before the next step.
    void Rebuild(Collider& collider);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace host
