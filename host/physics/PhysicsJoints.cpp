// Configurable joints on Bullet's six-axis spring constraint.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "host/core/Log.h"
#include "host/physics/BulletHeap.h"
#include "host/physics/BulletMath.h"
#include "host/physics/ConfigurableJoint.h"
#include "host/physics/PhysicsWorldImpl.h"
#include "host/physics/RigidBody.h"

namespace host {

namespace {

/// Error reduction of limits and locks; one-way links are solved against an infinite mass,
/// so they can take most of the correction in one step.
constexpr float StopErp = 0.8f;

/// Joint frame: x along the axis, y along the secondary axis made square to it, z = x × y.
Quat JointBasis(const Vec3& axis, const Vec3& secondary) {
    Vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Math::Right;
    Vec3 y = secondary - x * glm::dot(x, secondary);
    if (glm::length(y) < 1e-6f)
        y = std::abs(x.y) < 0.9f ? Math::Up - x * x.y : Math::Forward - x * x.z;
    y = glm::normalize(y);
    return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

std::pair<btScalar, btScalar> Range(JointMotion motion, float limit) {
    switch (motion) {
        case JointMotion::Locked:
            return {0, 0};
        case JointMotion::Limited:
            return {-std::abs(limit), std::abs(limit)};
        case JointMotion::Free:
            break;
    }
    return {1, -1};  // lower above upper: no limit
}

/// Bullet's integrateTransform (its exponential map) of `pose`, whose rotation as getRotation
/// gives it is `rotation`, by the velocities for `timeStep`.
btTransform Integrate(const btTransform& pose, const btQuaternion& rotation,
                      const btVector3& linvel, const btVector3& angvel, btScalar timeStep) {
    btTransform predicted;
    predicted.setOrigin(pose.getOrigin() + linvel * timeStep);
    btVector3 axis;
    btScalar fAngle2 = angvel.length2();
    btScalar fAngle = 0;
    if (fAngle2 > SIMD_EPSILON) fAngle = btSqrt(fAngle2);
    if (fAngle * timeStep > ANGULAR_MOTION_THRESHOLD) fAngle = ANGULAR_MOTION_THRESHOLD / timeStep;
    if (fAngle < btScalar(0.001))
        axis =
            angvel * (btScalar(0.5) * timeStep - (timeStep * timeStep * timeStep) *
                                                     (btScalar(0.020833333333)) * fAngle * fAngle);
    else
        axis = angvel * (btSin(btScalar(0.5) * fAngle * timeStep) / fAngle);
    // cos 0 is 1 exactly: a body that does not turn needs no call.
    btScalar halfTurn = fAngle * timeStep * btScalar(0.5);
    btQuaternion dorn(axis.x(), axis.y(), axis.z(), halfTurn == 0 ? 1 : btCos(halfTurn));
    btQuaternion predictedOrn = dorn * rotation;
    predictedOrn.safeNormalize();
    if (predictedOrn.length2() > SIMD_EPSILON)
        predicted.setRotation(predictedOrn);
    else
        predicted.setBasis(pose.getBasis());
    return predicted;
}

/// Whether a component of `v` is -0 (which Bullet's step turns into +0).
bool HasMinusZero(const btVector3& v) {
    return (v.x() == 0 && std::signbit(v.x())) || (v.y() == 0 && std::signbit(v.y())) ||
           (v.z() == 0 && std::signbit(v.z()));
}

/// The first stage of projecting a one-way joint after the step: its bases, from the leader's
/// basis (final once the joints before have had this stage), into `bases`, which holds those of
/// the last step (the same while the leader does not turn, for a follower whose rotation is
/// locked: they are worked out from the leader's basis and the joint's frames alone).  Such a
/// follower takes its basis from the leader's here (the second stage writes it again, with the
/// same bits).  Bullet's arithmetic four floats at a time, the same bits (BulletLanes.h).
void ProjectBases(const JointRecord& record, ProjectedBases& bases) {
    using namespace lanes;
    const btTransform& leader = record.builtConnected->body->getWorldTransform();
    btMatrix3x3& basis = record.builtBody->body->getWorldTransform().getBasis();
    Basis leaderRows = Load(leader.getBasis());
    bool locked = record.projection.rotationLocked;
    if (!(locked && bases.kept &&
          std::memcmp(&leaderRows, &bases.leaderRows, sizeof leaderRows) == 0)) {
        const btGeneric6DofSpring2Constraint& constraint = *record.constraint;
        const btTransform& frameInA = constraint.getFrameOffsetA();
        const btTransform& frameInB = constraint.getFrameOffsetB();
        // frameB = leader * frameInB.
        bases.frameRows = Times(leaderRows, Load(frameInB.getBasis()));
        bases.frameColumns = Transposed(bases.frameRows);
        bases.frameArm = Turn(Transposed(leaderRows), Load(frameInB.getOrigin()));
        bases.poseRows =
            locked ? Times(bases.frameRows, Transposed(Load(frameInA.getBasis()))) : Load(basis);
        bases.anchorArm = Turn(Transposed(bases.poseRows), Load(frameInA.getOrigin()));
        bases.leaderRows = leaderRows;
        bases.kept = locked;
    }
    if (locked) Store(bases.poseRows, basis);
}

/// The second stage: puts the follower back on its locked axes and drives it along the others,
/// against the leader's final pose and motion (final once the joints before have had this
/// stage).  Everything is read before anything is written, so that nothing is loaded again
/// after a store.
void ProjectMotion(const JointRecord& record, const ProjectedBases& bases, float dt) {
    using namespace lanes;
    const JointProjection& projection = record.projection;
    btRigidBody& body = *record.builtBody->body;
    const btRigidBody& connected = *record.builtConnected->body;
    Lanes leaderOrigin = Load(connected.getWorldTransform().getOrigin());
    Lanes frameOrigin = ZeroFourth(bases.frameArm + leaderOrigin);
    Lanes poseOrigin = Load(body.getWorldTransform().getOrigin());
    Lanes anchor = ZeroFourth(bases.anchorArm + poseOrigin);
    Lanes fromFrame = TransposeTimes(bases.frameRows, anchor - frameOrigin);
    btScalar offset[3] = {fromFrame[0], fromFrame[1], fromFrame[2]};
    Lanes ownVelocity = Load(body.getLinearVelocity());
    Lanes velocity = ownVelocity;
    // A leader that does not turn (most of the time) gives its velocity: the link need not wait
    // for the leader's projected origin.
    Lanes anchorVelocity = VelocityAt(connected, anchor - leaderOrigin);
    auto along = [&](int i) {
        JointMotion motion = projection.linear[i];
        const JointProjection::Drive& drive = projection.drives[i];
        if (motion == JointMotion::Free && !drive.active) return;
        Lanes axis = bases.frameColumns.r[i];
        if (motion == JointMotion::Locked) {
            offset[i] = 0;
            velocity -= axis * (Dot(velocity, axis) - Dot(anchorVelocity, axis));
            return;
        }
        if (motion == JointMotion::Limited && std::abs(offset[i]) > projection.limit) {
            btScalar relative = Dot(velocity, axis) - Dot(anchorVelocity, axis);
            offset[i] = std::clamp<btScalar>(offset[i], -projection.limit, projection.limit);
            velocity -= axis * relative;
        }
        if (!drive.active) return;
        btScalar own = Dot(velocity, axis);
        btScalar stretchAtStart = offset[i] - drive.target - dt * own;
        btScalar next = (drive.driven * own - drive.dtSpring * stretchAtStart) / drive.denominator;
        offset[i] += dt * (next - own);
        velocity += axis * (next - own);
    };
    along(0);
    along(1);
    along(2);
    Lanes projected = frameOrigin + Times(bases.frameColumns, offset[0], offset[1], offset[2]);
    btTransform pose;
    Store(bases.poseRows, pose.getBasis());
    pose.setOrigin(ToVector(ZeroFourth(poseOrigin + (projected - anchor))));
    velocity[3] = ownVelocity[3];  // Bullet's -= and += leave the fourth float alone
    if (projection.rotationLocked) body.setAngularVelocity(connected.getAngularVelocity());
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(ToVector(velocity));
}

}  // namespace

void PhysicsWorld::Impl::SyncJoints(float dt) {
    nextProxyIndex = dynamics.getNumCollisionObjects();
    // A built joint changes only through its own setters and its bodies' settings, which say
    // so, or by losing a body, which drops its constraint: until then only its proxy is synced.
    bool all = jointBodiesChanged || dt != jointsSyncedFor;
    bool edited = jointsToSync;
    jointBodiesChanged = jointsToSync = false;
    jointsSyncedFor = dt;
    if (all) {
        for (auto& joint : joints) SyncJoint(*joint, dt);
        return;
    }
    detail::WalkAhead(
        joints.size(), [&](std::size_t i) { return joints[i].get(); },
        [&](std::size_t i) {
            JointRecord& record = *joints[i];
            if (!record.constraint || (edited && record.joint->_changed))
                return SyncJoint(record, dt);
            if (record.proxy) SyncProxy(record, dt);
        },
        detail::PrefetchProxySync);
}

void PhysicsWorld::Impl::SyncJoint(JointRecord& record, float dt) {
    ConfigurableJoint& joint = *record.joint;
    joint._changed = false;
    RigidBody* connectedBody = joint.ConnectedBody();
    // A built joint keeps its bodies while both stay simulated (leaving drops the constraint)
    // and the connected body is the same; otherwise they are looked up again.
    bool sameBodies = record.constraint &&
                      (record.builtConnected ? record.builtConnected->rigidBody == connectedBody
                                             : !connectedBody);
    BodyRecord* body = record.builtBody;
    BodyRecord* connected = record.builtConnected;
    if (!sameBodies) {
        RigidBody* ownBody = joint.GetNode().GetComponent<RigidBody>();
        body = ownBody ? Find(ownBody) : nullptr;
        connected = connectedBody ? Find(connectedBody) : nullptr;
    }
    if (!body || connected == body) {
        DropConstraint(record);
        if (!record.warned)
            Log::Warning("A joint needs a simulated body of its own on its node", &joint.GetNode());
        record.warned = true;
        return;
    }
    if (connectedBody && !connected) {
        DropConstraint(record);  // the connected body is not simulated now: the joint rests
        return;
    }
    bool oneWay = connected && joint.connectedMassScale == 0.0f;
    joint.PrepareConnection();
    if (NeedsBuild(record, *body, connected, oneWay)) BuildJoint(record, *body, connected, oneWay);
    UpdateLimitsAndDrives(record, dt);
    if (oneWay) SyncProxy(record, dt);
}

bool PhysicsWorld::Impl::NeedsBuild(const JointRecord& record, const BodyRecord& body,
                                    const BodyRecord* connected, bool oneWay) const {
    const ConfigurableJoint& joint = *record.joint;
    return !record.constraint || record.builtBody != &body || record.builtConnected != connected ||
           record.builtOneWay != oneWay || record.builtAnchor != joint.anchor ||
           record.builtConnectedAnchor != joint._connectedAnchor ||
           record.builtAxis != joint.axis || record.builtSecondary != joint.secondaryAxis ||
           record.builtRest != joint._restRotation;
}

void PhysicsWorld::Impl::BuildJoint(JointRecord& record, BodyRecord& body, BodyRecord* connected,
                                    bool oneWay) {
    DropConstraint(record);
    const ConfigurableJoint& joint = *record.joint;
    Quat basis = JointBasis(joint.axis, joint.secondaryAxis);
    btTransform frameA(ToBt(basis), ToBt(joint.anchor * joint.GetNode().LossyScale()));
    Vec3 connectedOffset = joint._connectedAnchor;
    if (connected) connectedOffset *= connected->rigidBody->GetNode().LossyScale();
    btTransform frameB(ToBt(joint._restRotation * basis), ToBt(connectedOffset));

    btRigidBody* other = &btTypedConstraint::getFixedBody();
    if (oneWay) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &emptyShape);
        record.proxy = std::make_unique<btRigidBody>(info);
        record.proxy->setUserIndex(ProxyObject);
        record.proxy->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        // Out of the collision world: the proxy meets nothing, so it needs no bounds and no
        // broadphase entry; only its constraint sees it.  SyncProxy gives it its pose, its
        // velocity and a place after the world's objects.
        record.proxy->setActivationState(DISABLE_DEACTIVATION);
        record.proxy->setWorldTransform(connected->body->getWorldTransform());
        record.proxy->setInterpolationWorldTransform(connected->body->getWorldTransform());
        record.proxyPlace.kept = false;
        other = record.proxy.get();
    } else if (connected) {
        other = connected->body.get();
    }
    record.constraint =
        std::make_unique<btGeneric6DofSpring2Constraint>(*body.body, *other, frameA, frameB);
    record.settingsHanded = false;
    for (int axis = 0; axis < 6; ++axis)
        record.constraint->setParam(BT_CONSTRAINT_STOP_ERP, StopErp, axis);
    dynamics.addConstraint(record.constraint.get(), false);

    record.builtBody = &body;
    record.builtConnected = connected;
    record.builtOneWay = oneWay;
    record.builtAnchor = joint.anchor;
    record.builtConnectedAnchor = joint._connectedAnchor;
    record.builtAxis = joint.axis;
    record.builtSecondary = joint.secondaryAxis;
    record.builtRest = joint._restRotation;
    ++jointsChanged;
    if (connected) {
        // Jointed bodies do not collide with each other; pairs found before the joint go.
        bullet.rules.Join(body.id, connected->id);
        RefreshPairs(body);
    }
}

void PhysicsWorld::Impl::DropConstraint(JointRecord& record) {
    // A joint without a constraint holds nothing (its proxy and bodies go with the constraint):
    // one that waits for its bodies, looked at every step, leaves the projection order alone.
    if (!record.constraint) return;
    ++jointsChanged;
    dynamics.removeConstraint(record.constraint.get());
    record.constraint.reset();
    if (record.builtConnected) {
        bullet.rules.Part(record.builtBody->id, record.builtConnected->id);
        RefreshPairs(*record.builtBody);
    }
    record.proxy.reset();
    record.builtBody = record.builtConnected = nullptr;
}

void PhysicsWorld::Impl::UpdateLimitsAndDrives(JointRecord& record, float dt) {
    const ConfigurableJoint& joint = *record.joint;
    // Bullet keeps what it is given: the settings are handed over only when they change.
    JointSettings settings{
        {joint.xMotion, joint.yMotion, joint.zMotion},
        {joint.angularXMotion, joint.angularYMotion, joint.angularZMotion},
        joint.linearLimit,
        joint.angularLimit,
        {joint.xDrive.positionSpring, joint.yDrive.positionSpring, joint.zDrive.positionSpring},
        {joint.xDrive.positionDamper, joint.yDrive.positionDamper, joint.zDrive.positionDamper},
        joint.targetPosition,
        dt,
        record.builtBody->rigidBody->Mass(),
        record.builtConnected ? record.builtConnected->rigidBody->Mass() : 0.0f,
        record.builtConnected && record.builtConnected->rigidBody->IsKinematic()};
    if (record.settingsHanded && settings == record.handedSettings) {
        if (record.builtOneWay && record.projection.limitDrivenMass != joint.limitDrivenMass)
            PrepareProjection(record);
        return;
    }
    record.handedSettings = settings;
    record.settingsHanded = true;
    if (record.builtOneWay) PrepareProjection(record);
    btGeneric6DofSpring2Constraint& constraint = *record.constraint;
    const JointMotion linear[3] = {joint.xMotion, joint.yMotion, joint.zMotion};
    const JointMotion angular[3] = {joint.angularXMotion, joint.angularYMotion,
                                    joint.angularZMotion};
    const JointDrive* drives[3] = {&joint.xDrive, &joint.yDrive, &joint.zDrive};
    // A one-way joint with its rotation locked gets its rotation after the step (ProjectMotion), so
    // Bullet is given no angular rows: with them, a leader turned a quarter turn about the
    // joint's y axis (a brick laid into the column) puts Bullet's angle axes in gimbal lock,
    // and their NaN spreads through the stack.
    bool rotationProjected =
        record.builtOneWay && std::all_of(std::begin(angular), std::end(angular),
                                          [](JointMotion m) { return m == JointMotion::Locked; });
    btVector3 linearLow, linearHigh, angularLow, angularHigh;
    for (int i = 0; i < 3; ++i) {
        std::tie(linearLow[i], linearHigh[i]) = Range(linear[i], joint.linearLimit);
        std::tie(angularLow[i], angularHigh[i]) = Range(
            rotationProjected ? JointMotion::Free : angular[i], joint.angularLimit * Math::Deg2Rad);
    }
    constraint.setLinearLowerLimit(linearLow);
    constraint.setLinearUpperLimit(linearHigh);
    constraint.setAngularLowerLimit(angularLow);
    constraint.setAngularUpperLimit(angularHigh);

    // The drive's mass: this body's, or the pair's reduced mass when both move each other.
    float mass = record.builtBody->rigidBody->Mass();
    const BodyRecord* connected = record.builtConnected;
    if (connected && !record.builtOneWay && !connected->rigidBody->IsKinematic()) {
        float other = connected->rigidBody->Mass();
        mass = mass * other / (mass + other);
    }
    for (int i = 0; i < 3; ++i) {
        float spring = std::max(drives[i]->positionSpring, 0.0f);
        float damper = std::max(drives[i]->positionDamper, 0.0f);
        // One-way joints are driven after the step, against the leader's final motion.
        bool active = !record.builtOneWay && linear[i] != JointMotion::Locked &&
                      (spring > 0.0f || damper > 0.0f);
        constraint.enableSpring(i, active);
        if (!active) continue;
        // Bullet's spring is explicit; these values make one step of it an implicit-Euler step.
        float denominator = 1.0f + dt * damper / mass + dt * dt * spring / mass;
        constraint.setStiffness(i, spring / denominator, false);
        constraint.setDamping(i, (damper + dt * spring) / denominator, false);
        constraint.setEquilibriumPoint(i, -joint.targetPosition[i]);
    }
}

void PhysicsWorld::Impl::SyncProxy(JointRecord& record, float dt) {
    const btRigidBody& target = *record.builtConnected->body;
    btRigidBody& proxy = *record.proxy;
    const btTransform& now = target.getWorldTransform();
    // Bullet's solver tells kinematic bodies apart by their place in the world's list.
    int index = nextProxyIndex++;
    float turn[ProxyTurn::Size], place[ProxyPlace::Size];
    ProxyTurn::Of(now.getBasis(), target.getAngularVelocity(), dt, turn);
    ProxyPlace::Of(now.getOrigin(), target.getLinearVelocity(), place);
    bool sameTurn =
        record.proxyTurn.held && std::memcmp(turn, record.proxyTurn.from, sizeof turn) == 0;
    ProxyPlace& last = record.proxyPlace;
    // A connected body that did not move: the proxy holds what it would be given.
    if (sameTurn && last.kept && last.index == index &&
        std::memcmp(place, last.from, sizeof place) == 0)
        return;
    std::memcpy(last.from, place, sizeof place);
    last.index = index;
    proxy.setWorldArrayIndex(index);
    if (sameTurn) {
        // What saveKinematicState makes of the poses below, with the angular velocity it
        // derived last time from the same bits (the turn between the poses is their function).
        btVector3 origin = now.getOrigin() + -target.getLinearVelocity() * dt;
        btVector3 linear = (now.getOrigin() - origin) / dt;
        proxy.setWorldTransform(now);
        proxy.setInterpolationWorldTransform(now);
        proxy.setLinearVelocity(linear);
        proxy.setInterpolationLinearVelocity(linear);
        proxy.setAngularVelocity(record.proxyTurn.angularVelocity);
        proxy.setInterpolationAngularVelocity(record.proxyTurn.angularVelocity);
        last.kept = !HasMinusZero(linear) && !HasMinusZero(record.proxyTurn.angularVelocity);
        return;
    }
    // Bullet derives a kinematic body's velocity from its last and current poses, so the proxy
    // is given a last pose that leads to the connected body's velocity.
    btTransform before = Integrate(now, BasisRotation(*record.builtConnected, now.getBasis()),
                                   -target.getLinearVelocity(), -target.getAngularVelocity(), dt);
    proxy.setInterpolationWorldTransform(before);
    proxy.setWorldTransform(now);
    proxy.saveKinematicState(dt);
    std::memcpy(record.proxyTurn.from, turn, sizeof turn);
    record.proxyTurn.angularVelocity = proxy.getAngularVelocity();
    record.proxyTurn.held = true;
    last.kept =
        !HasMinusZero(proxy.getLinearVelocity()) && !HasMinusZero(proxy.getAngularVelocity());
}

void PhysicsWorld::Impl::ProjectOneWayJoints(float dt) {
    if (projectionFor != jointsChanged) OrderProjection();
    std::size_t count = projectionOrder.size();
    if (count == 0) return;
    auto joint = [&](std::size_t i) { return joints[projectionOrder[i].second].get(); };
    // A link's bases wait only for the bases before it, its motion for the motion before it.
    // The next link's bases are worked out before this link's motion, so that the two overlap,
    // unless a body follows two joints (then the second waits for the first's motion).
    ProjectBases(*joint(0), projectedBases[0]);
    detail::WalkAhead(
        count, joint,
        [&](std::size_t i) {
            bool more = i + 1 < count;
            if (more && followersDistinct) ProjectBases(*joint(i + 1), projectedBases[i + 1]);
            ProjectMotion(*joint(i), projectedBases[i], dt);
            if (more && !followersDistinct) ProjectBases(*joint(i + 1), projectedBases[i + 1]);
        },
        detail::PrefetchProjection);
}

void PhysicsWorld::Impl::OrderProjection() {
    // A follower is put right only once the body it hangs on is final: order by chain depth.
    followersDistinct = true;
    for (const auto& joint : joints)
        if (joint->constraint && joint->builtOneWay) {
            followersDistinct &= !joint->builtBody->followerJoint;
            joint->builtBody->followerJoint = joint.get();
            joint->depth = 0;
        }
    projectionOrder.clear();
    for (std::size_t i = 0; i < joints.size(); ++i)
        if (joints[i]->constraint && joints[i]->builtOneWay)
            projectionOrder.push_back({ChainDepth(*joints[i]), i});
    // Joints at the same depth touch different followers; among them, list order is kept.
    std::sort(projectionOrder.begin(), projectionOrder.end());
    projectedBases.assign(projectionOrder.size(), ProjectedBases{});
    for (const auto& joint : joints)
        if (joint->builtBody) joint->builtBody->followerJoint = nullptr;
    projectionFor = jointsChanged;
}

int PhysicsWorld::Impl::ChainDepth(JointRecord& record) {
    // Walk towards the head of the chain until a known depth; a loop of joints stops at the
    // chain's length.  Depths are remembered, so that a long chain costs linear time.
    int depth = 0;
    chainPath.clear();
    for (JointRecord* joint = &record; joint && chainPath.size() <= joints.size();) {
        if (joint->depth > 0) {
            depth = joint->depth;
            break;
        }
        chainPath.push_back(joint);
        const JointRecord* next =
            joint->builtConnected ? joint->builtConnected->followerJoint : nullptr;
        joint = const_cast<JointRecord*>(next);
    }
    for (auto it = chainPath.rbegin(); it != chainPath.rend(); ++it) (*it)->depth = ++depth;
    return record.depth;
}

void PhysicsWorld::Impl::PrepareProjection(JointRecord& record) {
    const JointSettings& settings = record.handedSettings;
    JointProjection& projection = record.projection;
    projection.limitDrivenMass = record.joint->limitDrivenMass;
    projection.rotationLocked =
        std::all_of(std::begin(settings.angular), std::end(settings.angular),
                    [](JointMotion m) { return m == JointMotion::Locked; });
    projection.limit = std::abs(settings.linearLimit);
    float dt = settings.dt, mass = settings.mass;
    for (int i = 0; i < 3; ++i) {
        projection.linear[i] = settings.linear[i];
        JointProjection::Drive& drive = projection.drives[i];
        float spring = std::max(settings.spring[i], 0.0f);
        float damper = std::max(settings.damper[i], 0.0f);
        drive.active = !(spring <= 0.0f && damper <= 0.0f);
        // The drive redoes the step's motion along the axis as one backward-Euler step towards
        // the leader's final pose (ProjectMotion).  Its damper acts on the follower's own velocity
        // and the mass it moves is at most d²/2k (unless the joint asks for the whole mass):
        // each link then passes on no more sideways motion than it receives, however long the
        // chain.
        float driven = mass;
        if (projection.limitDrivenMass && spring > 0.0f && damper > 0.0f)
            driven = std::min(mass, damper * damper / (2.0f * spring));
        drive.damper = damper;
        drive.dtSpring = dt * spring;
        drive.driven = driven;
        drive.denominator = driven + dt * damper + dt * dt * spring;
        drive.target = settings.targetPosition[i];
    }
}

void PhysicsWorld::Impl::ReserveJointBlocks(int count) {
    ReserveBulletObjects(sizeof(btRigidBody), count);  // the proxy
    ReserveBulletObjects(sizeof(btGeneric6DofSpring2Constraint), count);
}

void PhysicsWorld::Impl::RefreshPairs(BodyRecord& record) {
    auto readd = [this](btRigidBody& object) {
        btBroadphaseProxy* handle = object.getBroadphaseHandle();
        if (!handle) return;
        int group = handle->m_collisionFilterGroup;
        int mask = handle->m_collisionFilterMask;
        dynamics.removeRigidBody(&object);
        dynamics.addRigidBody(&object, group, mask);
    };
    if (record.inWorld) readd(*record.body);
    for (auto& collider : colliders)
        if (collider->body == &record && collider->object) readd(*collider->object);
}

}  // namespace host
