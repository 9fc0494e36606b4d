#pragma once
// What a physics world hands Bullet, as plain data: every object of the collision world with
// its shape, flags, mass, pose, motion and broadphase group, the hidden proxies of one-way
// joints, every constraint with its frames, limits, drives and error reduction, the joined
// owners of the pair rules, gravity and the solver's settings.  Benchmarks build a bare Bullet
// world from it (with BulletSetup) so that a ratio compares the same Bullet work; BulletCounts
// says how much work a world holds, to prove that two worlds match.
#include <btBulletDynamicsCommon.h>

#include <utility>
#include <vector>

namespace host {

struct BulletChildShapeDescription;

struct BulletShapeDescription {
    int type = EMPTY_SHAPE_PROXYTYPE;  // Bullet's shape type: box, sphere, capsule, compound
    btVector3 halfExtents{0, 0, 0};    // box, with its margin
    btScalar radius = 0;               // sphere and capsule
    btScalar halfHeight = 0;           // capsule: half the straight part
    int upAxis = 1;                    // capsule
    btScalar margin = 0;
    std::vector<BulletChildShapeDescription> children;  // compound
};

/// One child of a compound shape: its pose in the compound and its shape.
struct BulletChildShapeDescription {
    btTransform local;
    BulletShapeDescription shape;
};

struct BulletObjectDescription {
    BulletShapeDescription shape;
    bool inWorld = true;  // false: an object that only a constraint sees
    int group = 0, mask = 0;
    int collisionFlags = 0, bodyFlags = 0, activationState = 0;
    int userIndex = -1, userIndex2 = -1;
    btScalar mass = 0;
    btVector3 localInertia{0, 0, 0};
    btTransform pose = btTransform::getIdentity(), interpolationPose = btTransform::getIdentity();
    btVector3 linearVelocity{0, 0, 0}, angularVelocity{0, 0, 0};
    btVector3 linearFactor{1, 1, 1}, angularFactor{1, 1, 1};
    btVector3 gravity{0, 0, 0};
    btScalar linearDamping = 0, angularDamping = 0;
    btScalar friction = 0.5f, restitution = 0;
    btVector3 totalForce{0, 0, 0}, totalTorque{0, 0, 0};
    // The broadphase's bounds around the object (its leaf in the broadphase tree, grown by a
    // margin whenever the object's box left them) and the steps since its box was last handed
    // to the broadphase (0: in the step about to be taken), btDbvtBroadphase::STAGECOUNT for a
    // leaf in the tree of objects that stopped moving: they carry the world's history, which
    // sets when the object is put in a tree again.
    btVector3 leafMin{0, 0, 0}, leafMax{0, 0, 0};
    int leafAge = 0;
    // The box last handed to the broadphase: Bullet's contact threshold around the shape's
    // bounds once the world refreshed them, the bounds alone as the object came in.
    btVector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
};

struct BulletJointDescription {
    BulletJointDescription(const btTranslationalLimitMotor2& linearMotor,
                           const btRotationalLimitMotor2* angularMotors)
        : linear(linearMotor), angular{angularMotors[0], angularMotors[1], angularMotors[2]} {}

    int objectA = -1, objectB = -1;  // indexes in the objects; -1: Bullet's fixed body
    btTransform frameA = btTransform::getIdentity(), frameB = btTransform::getIdentity();
    btTranslationalLimitMotor2 linear;
    btRotationalLimitMotor2 angular[3];
    RotateOrder rotateOrder = RO_XYZ;
    btScalar stopErp = 0;  // on all six axes
};

struct BulletWorldDescription {
    btVector3 gravity{0, 0, 0};
    btContactSolverInfo solverInfo;
    std::vector<BulletObjectDescription> objects;  // the world's objects in its order
    std::vector<BulletJointDescription> joints;    // in the world's order
    std::vector<std::pair<int, int>> joinedOwners;
};

/// What the host hands Bullet for one object before a step.
struct BulletMotion {
    btTransform pose, interpolationPose;  // the second only for kinematic objects
    btVector3 linearVelocity, angularVelocity;
};

/// What the host hands Bullet before one step: the whole world when objects, constraints or
/// their settings changed since the step before (and for the first), else the motion of every
/// moving object (dynamic and kinematic, proxies among them, in the description's order), the
/// static objects put at a new pose or whose bounds were handed to the broadphase again, and
/// the forces set.
struct BulletStepInput {
    bool whole = false;
    BulletWorldDescription description;  // when whole
    std::vector<int> moving;             // indexes in the description of the objects in `motions`
    std::vector<BulletMotion> motions;   // when not whole
    std::vector<std::pair<int, btTransform>> placedStatics;               // index, new pose
    std::vector<std::pair<int, std::pair<btVector3, btVector3>>> forces;  // index, force, torque
};

/// How much work a Bullet world holds: objects, broadphase pairs and manifolds (with their
/// contact points) of objects whose bounds overlap, and constraint rows; and how much its last
/// step did in the broadphase: the leaves it put in the tree again (CountMovedLeaves).
struct BulletCounts {
    long objects = 0, pairs = 0, manifolds = 0, contacts = 0, rows = 0, movedLeaves = 0;

    bool operator==(const BulletCounts&) const = default;
    BulletCounts& operator+=(const BulletCounts& other) {
        objects += other.objects;
        pairs += other.pairs;
        manifolds += other.manifolds;
        contacts += other.contacts;
        rows += other.rows;
        movedLeaves += other.movedLeaves;
        return *this;
    }
    /// Objects, pairs, manifolds, rows and moved leaves equal (contact points may differ by
    /// their history).
    bool SameWork(const BulletCounts& other) const {
        return objects == other.objects && pairs == other.pairs && manifolds == other.manifolds &&
               rows == other.rows && movedLeaves == other.movedLeaves;
    }
};

/// Counts what `world` holds now (no moved leaves).
BulletCounts CountBulletWork(btDiscreteDynamicsWorld& world);

/// The objects of `world` whose broadphase leaf is not the one `leaves` holds for them (the
/// leaves of the world's objects in its order, as this call left them), and keeps the world's
/// leaves now in `leaves`: read after every step, the leaves each step put in the tree again.
long CountMovedLeaves(btDiscreteDynamicsWorld& world, std::vector<btDbvtVolume>& leaves);

}  // namespace host
