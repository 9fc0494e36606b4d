#pragma once
// Inside of PhysicsWorld: the Bullet world and one record per registered body, collider and
// joint, kept in registration order so that the same inputs give the same steps.
//
// A body is one btRigidBody whose compound shape holds its solid colliders.  The hidden proxies
// of one-way joints are objects that meet nothing (group and mask 0).  Static
// colliders and trigger colliders are objects of their own (Bullet's no-response flag works per
// object); a trigger that belongs to a body is a kinematic object put at its node's pose every
// step. A body without solid colliders takes the triggers on its own node into its compound instead
// and no contact response: one object per loose pickup rather than two.  A body whose compound
// would hold one centred collider of its own node collides as that collider's shape alone.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/physics/BulletLanes.h"
#include "host/physics/BulletMath.h"
#include "host/physics/BulletSetup.h"
#include "host/physics/BulletWorldDescription.h"
#include "host/physics/Collision.h"
#include "host/physics/ConfigurableJoint.h"
#include "host/physics/ContactTracker.h"
#include "host/physics/NowhereShape.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/scene/Node.h"

namespace host {

struct ColliderRecord;

/// What a Bullet object's user index says it is; user index 2 is the owning body's id.
enum ObjectKind { BodyObject = 1, ColliderObject = 2, ProxyObject = 3 };

/// Broadphase groups: static colliders meet only body-owned objects.  A quiet body (triggers
/// only, every listener on it declared its interest) and a quiet static (solid, nothing on it
/// listens, no declared interest matches it) do not meet: no behaviour would react to their
/// notices (TriggerInterest.h).
enum ObjectGroup : int {
    StaticGroup = 1,
    BodyGroup = 2,
    QuietStaticGroup = 4,
    QuietBodyGroup = 8,
    AllGroups = StaticGroup | BodyGroup | QuietStaticGroup | QuietBodyGroup,
};

struct JointRecord;

// What each step reads comes first, in one cache line, then the pose last written (one line: a
// body that did not move reads those two after the step), then what writing a new pose reads;
// the compound, read by Bullet or when the body is rebuilt, after them.
struct alignas(64) BodyRecord {
    RigidBody* rigidBody = nullptr;
    Node* node = nullptr;  // the body's
    std::unique_ptr<btRigidBody> body;
    unsigned syncedPose = 0;
    unsigned quietComponents = 0;  // the node's components version it was judged by
    Vec3 dampingFor{-1.0f};      // linear damping, angular damping and step the body's were set for
    bool triggerShapes = false;  // the compound holds triggers, not solids
    bool placed = false;
    bool inWorld = false;
    bool rebuild = true;
    bool writesPose = false;  // this step's: dynamic, or moved to a target (SyncBodyIn)
    bool quiet = false;       // in QuietBodyGroup
    bool kinematic = false;   // the rigid body's, as it was last rebuilt
    // What the contact walk reads of `shapes` for a body of one collider, in this line.
    bool soleShape = false;
    bool poseWritten = false;     // `writtenPose` holds what the node holds
    bool turnedByTarget = false;  // turned to a rotate target, and the step turns it no further
    bool oneWayFollower = false;  // put right by a one-way joint after the step
    bool freeAxes = true;         // no constraints: the body's linear and angular factors are ones
    ColliderRecord* firstShape = nullptr;
    // The Bullet pose last written to the node (SyncBodyOut), while the node still holds it.
    btTransform writtenPose;
    // The last basis turned into a quaternion (BasisRotation) and its quaternion: a body that
    // does not turn is not converted again.
    float convertedBasis[9] = {};
    bool rotationHeld = false;
    btQuaternion basisRotation;
    int id = 0;  // owner number of its Bullet objects, for the pair rules
    const JointRecord* followerJoint = nullptr;  // while projecting: the one-way joint it follows
    btCompoundShape compound;
    std::vector<ColliderRecord*> shapes;  // in the compound's child order (ShapesChanged after)
};

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;
    BodyRecord* body = nullptr;  // the owner, or nullptr for a static collider
    bool assigned = false;       // placed in a compound or as an object of its own
    bool trigger = false;        // the collider's, as it was placed
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> object;  // own object (static or trigger); null in a compound
    Vec3 builtScale{0.0f};
    unsigned syncedPose = 0;
    // A static solid: in QuietStaticGroup, and what that was judged by.
    bool quiet = false;
    unsigned quietComponents = 0, quietInterests = 0;
    std::string quietTag;
};

/// A joint's limits and drives as last handed to Bullet, with what the drives depend on.
struct JointSettings {
    JointMotion linear[3], angular[3];
    float linearLimit, angularLimit;
    Vec3 spring, damper, targetPosition;
    float dt, mass, connectedMass;
    bool connectedKinematic;

    bool operator==(const JointSettings&) const = default;
};

/// What projecting a one-way joint after the step reads, worked out when its settings were
/// handed over (the joint cannot change between then and the projection).
struct JointProjection {
    struct Drive {
        bool active;  // a spring or a damper on the axis
        btScalar damper, dtSpring, driven, denominator, target;
    };
    bool rotationLocked = false;
    bool limitDrivenMass = false;  // the joint's flag the driven masses were worked out with
    JointMotion linear[3]{};
    btScalar limit = 0;  // |linear limit|
    Drive drives[3]{};
};

/// The angular velocity Bullet derived for a one-way joint's proxy, and the bits it was derived
/// from: the connected body's basis and angular velocity and the step.  Nothing else goes into
/// it, so the same bits give the same velocity (a leader that does not turn, most of the time).
struct ProxyTurn {
    static constexpr int Size = 13;
    float from[Size] = {};
    bool held = false;
    btVector3 angularVelocity{0, 0, 0};

    /// The bits the velocity is derived from, into `bits`.
    static void Of(const btMatrix3x3& basis, const btVector3& angularVelocity, float dt,
                   float (&bits)[Size]) {
        BasisElements(basis, bits);
        for (int axis = 0; axis < 3; ++axis) bits[9 + axis] = angularVelocity[axis];
        bits[12] = dt;
    }
};

/// What projecting a one-way joint works out from the bases alone (ProjectBases): of its frame
/// on the leader (frameB), of the follower's pose, and those bases turning the frames' origins,
/// with the leader's basis they were worked out from.
struct ProjectedBases {
    lanes::Basis frameRows, frameColumns, poseRows;
    lanes::Lanes frameArm;   // frameB's origin less the leader's
    lanes::Lanes anchorArm;  // the anchor less the follower's origin
    lanes::Basis leaderRows;
    bool kept = false;  // of a follower whose rotation is locked: the rest is leaderRows' alone
};

/// Where a one-way joint's proxy was last put: the bits of the connected body's origin and
/// velocity (with its ProxyTurn, all that the proxy's pose and motion are made of) and the
/// proxy's place in the solver's list.  `kept` while the proxy still holds what it was given:
/// Bullet's step leaves a kinematic body's pose alone and adds +0 to each velocity, which
/// changes none but a -0.
struct ProxyPlace {
    static constexpr int Size = 6;
    float from[Size] = {};
    int index = -1;
    bool kept = false;

    /// The bits the proxy's place and linear velocity are made of, into `bits`.
    static void Of(const btVector3& origin, const btVector3& velocity, float (&bits)[Size]) {
        for (int axis = 0; axis < 3; ++axis) {
            bits[axis] = origin[axis];
            bits[3 + axis] = velocity[axis];
        }
    }
};

// What a step reads of a built joint that did not change comes first, in four cache lines; what
// building it and handing its settings over read, after it.
struct alignas(64) JointRecord {
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    std::unique_ptr<btRigidBody> proxy;  // stands in for the connected body of a one-way joint
    BodyRecord* builtBody = nullptr;
    BodyRecord* builtConnected = nullptr;
    int depth = 0;  // while projecting: links from the head of its chain (0: not known yet)
    bool builtOneWay = false;
    JointProjection projection;  // for a one-way joint
    ProxyTurn proxyTurn;         // for a one-way joint, of its proxy
    ProxyPlace proxyPlace;       // for a one-way joint, of its proxy
    ConfigurableJoint* joint = nullptr;
    Vec3 builtAnchor{0.0f}, builtConnectedAnchor{0.0f}, builtAxis{0.0f}, builtSecondary{0.0f};
    Quat builtRest{1, 0, 0, 0};
    bool warned = false;
    JointSettings handedSettings{};
    bool settingsHanded = false;
};

/// Two colliders that touch in a step and whose contact notifies, with the first point at which
/// they touch.
struct TouchingPair {
    ColliderRecord *a, *b;
    const btManifoldPoint* point;
    bool trigger;
};

/// A collider's record with the serial it held: once the collider leaves, the record is emptied
/// (serial 0) and kept for the next one, which gets a new serial; records are never freed while
/// the world lives.  So the serial tells whether the record still holds that collider.
struct ColliderAt {
    ColliderRecord* record;
    std::uint64_t serial;

    bool Live() const { return record->serial == serial; }
};

/// One contact that began, to announce after the step.
struct ContactBegin {
    ColliderAt a, b;
    bool trigger;
    Vec3 point, normalOnB;  // the normal points from B to A
    Vec3 velocityA, velocityB;
};

struct PhysicsWorld::Impl {
    explicit Impl(World& w);
    ~Impl();

    // Registration.
    BodyRecord* Find(const RigidBody* body) const;
    ColliderRecord* Find(const Collider* collider) const;
    void RemoveBody(BodyRecord& record);
    void RemoveCollider(ColliderRecord& record);
    void RemoveJoint(JointRecord& record);

    // Placing colliders and bodies in Bullet (PhysicsBodies.cpp).
    void ResolveAssignments();
    BodyRecord* FindOwner(const Collider& collider) const;
    void Detach(ColliderRecord& record);
    void Attach(ColliderRecord& record, BodyRecord* owner);
    void AddToCompound(ColliderRecord& record, BodyRecord& owner);
    /// Brings the body's `firstShape` and `soleShape` up to date with its `shapes`.
    static void ShapesChanged(BodyRecord& owner);
    /// Takes the triggers out of a body's compound, to be attached again as objects of their own.
    void EvictTriggers(BodyRecord& owner);
    void RebuildBody(BodyRecord& record);
    /// What Bullet collides the body as: nothing, its lone collider's shape, or the compound.
    btCollisionShape* BodyShape(BodyRecord& record);
    /// Points a body whose lone shape just left it at its compound until it is rebuilt.
    void KeepShapeValid(BodyRecord& record);
    void AddToWorld(BodyRecord& record);
    void RemoveFromWorld(BodyRecord& record);
    /// Calls `sync(record)` for every body in order, asking for the memory of bodies ahead
    /// (with `prefetch(record)` too, for what this walk reads besides).
    template <class F, class P>
    void ForEachBody(F&& sync, P&& prefetch);
    template <class F>
    void ForEachBody(F&& sync) {
        ForEachBody(sync, [](const BodyRecord&) {});
    }
    /// Sets the rotate targets of the spinning bodies for a step of `dt` seconds.
    void TurnBySpins(float dt);
    void SyncBodyIn(BodyRecord& record, float dt);
    void SyncBodyOut(BodyRecord& record);
    /// Brings the bodies' `oneWayFollower` up to date with the built one-way joints.
    void MarkOneWayFollowers();
    /// `basis.getRotation()`, kept for the body's last basis (`basis` is of the body's pose).
    static const btQuaternion& BasisRotation(BodyRecord& record, const btMatrix3x3& basis);
    /// SyncColliderIn for each collider with an object of its own (the others are in a body's
    /// compound, which its body's sync moves).
    void SyncCollidersIn();
    void SyncColliderIn(ColliderRecord& record);
    /// Whether a body's objects may skip quiet statics, and a static solid may skip quiet bodies.
    bool QuietBody(const BodyRecord& record) const;
    bool QuietStatic(const ColliderRecord& record) const;
    /// Judges a static solid again when its tag, its components or the declared interests
    /// changed, and moves it to its group.
    void RefreshQuiet(ColliderRecord& record);

    // Joints (PhysicsJoints.cpp).
    /// Before the step: builds, updates or drops the joints that changed, and puts every
    /// one-way joint's proxy at its connected body.
    void SyncJoints(float dt);
    void SyncJoint(JointRecord& record, float dt);
    void BuildJoint(JointRecord& record, BodyRecord& body, BodyRecord* connected, bool oneWay);
    bool NeedsBuild(const JointRecord& record, const BodyRecord& body, const BodyRecord* connected,
                    bool oneWay) const;
    void DropConstraint(JointRecord& record);
    void UpdateLimitsAndDrives(JointRecord& record, float dt);
    void SyncProxy(JointRecord& record, float dt);
    /// Works out the projection's settings of a one-way joint from its handed settings.
    void PrepareProjection(JointRecord& record);
    /// After the step: puts one-way followers back on their locked axes, leaders first.
    void ProjectOneWayJoints(float dt);
    /// Orders the one-way joints by chain depth (kept until a joint is built, dropped, added or
    /// removed).
    void OrderProjection();
    int ChainDepth(JointRecord& record);
    void RefreshPairs(BodyRecord& record);
    /// Makes the memory that play will take ready in the step that bodies came in (while their
    /// level loads): Bullet's for a one-way joint on each body, room in the world's and the
    /// solver's lists, and for colliders that come in later.
    void ReservePlayMemory();
    /// Bullet's blocks for `count` more (negative: fewer) one-way joints.
    static void ReserveJointBlocks(int count);

    // Contacts (PhysicsContacts.cpp).
    /// Fills `begins` with the contacts that began in this step.
    void CollectBegins();
    void Announce();
    ColliderRecord* ColliderOf(const btCollisionObject& object, int childIndex) const;
    void Notify(ColliderAt self, ColliderAt other, bool trigger, const Collision& collision);

    World& world;
    BulletSetup bullet;
    btCollisionDispatcher& dispatcher = bullet.dispatcher;
    SingleGroupWorld& dynamics = bullet.dynamics;
    NowhereShape emptyShape;  // the shape of objects that meet nothing

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    // Those of `colliders` with an object of their own, in their order: a step passes by the
    // many in compounds without reading their records.  Listed again after any collider came
    // in, left, or was given or lost its object.
    std::vector<ColliderRecord*> ownObjects;
    bool ownObjectsChanged = false;
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::unordered_map<const RigidBody*, BodyRecord*> bodyIndex;
    std::unordered_map<const Collider*, ColliderRecord*> colliderIndex;
    // Of colliders that left, kept for those that come in next; at least SpareColliders of each
    // once a level is in.
    static constexpr std::size_t SpareColliders = 16;
    std::vector<std::unique_ptr<ColliderRecord>> spareColliders;
    std::vector<decltype(colliderIndex)::node_type> spareIndexEntries;
    ContactTracker contacts{ContactDebounceSteps};
    std::uint64_t nextSerial = 1;
    int nextBodyId = 1;
    // Kept between steps so that a steady step allocates nothing.
    std::vector<ContactBegin> begins;
    std::vector<Ref<Behaviour>> noticeTargets;
    std::vector<JointRecord*> chainPath;
    std::vector<std::pair<int, std::size_t>> projectionOrder;  // depth, index in `joints`
    // No body follows two one-way joints (OrderProjection): a link's bases may be worked out
    // before the motion of the link before it.
    bool followersDistinct = true;
    std::vector<ProjectedBases> projectedBases;  // of the last step, in projectionOrder's order
    int jointMemoryFor = 0;        // bodies whose joint memory is reserved (ReservePlayMemory)
    unsigned jointsChanged = 0;    // counts builds, drops, additions and removals
    int nextProxyIndex = 0;        // solver index of the next proxy synced (after the objects)
    unsigned projectionFor = ~0u;  // the count projectionOrder was made for
    unsigned followersFor = ~0u;   // the count the bodies' oneWayFollower were marked for
    // Since the joints were last synced: a joint changed (and says so itself), or a body's
    // settings did (every joint is looked at again, as when the step changes).
    bool jointsToSync = true;
    bool jointBodiesChanged = true;
    float jointsSyncedFor = 0.0f;  // the step they were last synced for, seconds
    // Recording what each step hands Bullet (PhysicsDescribe.cpp), for benchmarks.
    void RecordInputs(std::vector<BulletStepInput>& record);
    std::function<void(bool after)> bulletStepHook;
    std::vector<const void*> recordedLayout;  // objects, constraints and their settings
    std::vector<float> recordedSettings;
    // Every object's pose and broadphase bounds as last recorded, read for the static ones.
    struct RecordedStatic {
        btTransform pose;
        btVector3 boundsMin, boundsMax;
    };
    std::vector<RecordedStatic> recordedStatics;
    bool ownersChanged = false;  // a body was added: placed colliders may belong to it now
    // What ResolveAssignments has to walk again; a steady step, where nothing changed, skips it.
    bool collidersUnassigned = false;  // a collider was added or taken out of its place
    bool bodiesToRebuild = false;      // a body was added, or its shapes or settings changed
    unsigned scalesCheckedAt = ~0u;    // Node::ScaleVersion when every placed scale matched
};

namespace detail {

/// Asks the processor for what syncing a body reads and writes: its record is already at hand.
inline void Prefetch(const BodyRecord& record) {
    record.rigidBody->PrefetchStep();
    record.node->PrefetchPose();
    if (const btRigidBody* body = record.body.get()) {
        __builtin_prefetch(&body->getWorldTransform());
        __builtin_prefetch(&body->getInterpolationWorldTransform());
        __builtin_prefetch(&body->getLinearVelocity());
        // The angular velocity's last byte, which may be on the next line.
        __builtin_prefetch(reinterpret_cast<const char*>(&body->getAngularVelocity() + 1) - 1);
        if (!record.freeAxes) {
            __builtin_prefetch(&body->getLinearFactor());
            __builtin_prefetch(&body->getAngularFactor());
        }
    }
}

/// Asks for every cache line of the `size` bytes at `first`.
inline void PrefetchLines(const void* first, std::size_t size) {
    auto at = reinterpret_cast<std::uintptr_t>(first);
    for (std::uintptr_t line = at & ~std::uintptr_t{63}; line < at + size; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

/// Asks for what syncing the proxy of a built joint that did not change reads of its record
/// (its first two lines are already at hand) and of its connected body, whose pose and
/// velocities the proxy is made of.
inline void PrefetchProxySync(const JointRecord& record) {
    __builtin_prefetch(reinterpret_cast<const char*>(&record) + 128);
    __builtin_prefetch(reinterpret_cast<const char*>(&record) + 192);
    const btRigidBody* connected =
        record.builtConnected ? record.builtConnected->body.get() : nullptr;
    if (!connected) return;
    PrefetchLines(&connected->getWorldTransform(), sizeof(btTransform));
    __builtin_prefetch(&connected->getLinearVelocity());
    __builtin_prefetch(&connected->getAngularVelocity());
}

/// Asks for what projecting a one-way joint reads of its constraint, the frames, and the third
/// line of its record (its first two lines are already at hand).
inline void PrefetchProjection(const JointRecord& record) {
    PrefetchLines(&record.constraint->getFrameOffsetA(), 2 * sizeof(btTransform));  // and B
    __builtin_prefetch(reinterpret_cast<const char*>(&record) + 128);  // the last drive
}

/// Calls `visit(i)` for i in [0, count), asking for the memory of `record(i + ahead)` first:
/// its record (two lines) a few visits earlier, then what it points at (`prefetch(record)`).
template <class R, class F, class P>
void WalkAhead(std::size_t count, R&& record, F&& visit, P&& prefetch) {
    constexpr std::size_t Ahead = 4;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * Ahead < count) {
            const char* ahead = reinterpret_cast<const char*>(record(i + 2 * Ahead));
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (i + Ahead < count) prefetch(*record(i + Ahead));
        visit(i);
    }
}

template <class R, class F>
void WalkAhead(std::size_t count, R&& record, F&& visit) {
    WalkAhead(count, record, visit, [](const auto& ahead) { Prefetch(ahead); });
}

}  // namespace detail

template <class F, class P>
void PhysicsWorld::Impl::ForEachBody(F&& sync, P&& prefetch) {
    // A walk touches a handful of scattered lines per body: asked for a few bodies ahead, they
    // arrive while the bodies before are synced.
    detail::WalkAhead(
        bodies.size(), [&](std::size_t i) { return bodies[i].get(); },
        [&](std::size_t i) { sync(*bodies[i]); },
        [&](const BodyRecord& ahead) {
            detail::Prefetch(ahead);
            prefetch(ahead);
        });
}

}  // namespace host
