// What the physics world hands Bullet, as plain data for benchmarks (BulletWorldDescription.h).
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <vector>

#include "host/physics/BulletWorldDescription.h"
#include "host/physics/PhysicsWorldImpl.h"

namespace host {

namespace {

/// Every host joint uses this error reduction on all six axes (PhysicsJoints.cpp).
btScalar StopErpOf(btGeneric6DofSpring2Constraint& constraint) {
    return constraint.getTranslationalLimitMotor()->m_stopERP[0];
}

// Recurses through compounds, so the result is a tree that mirrors the Bullet shape. The type
// decides which size fields are filled; the others keep the defaults of the description.
BulletShapeDescription DescribeShape(const btCollisionShape& shape) {
    BulletShapeDescription description;
    description.type = shape.getShapeType();
    description.margin = shape.getMargin();
    switch (description.type) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet keeps a box shrunk by its margin. This getter adds the margin back: a half
            // extent of 0.5 with margin 0.04 is held as 0.46 and read here as 0.5.
            description.halfExtents =
                static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            description.radius = static_cast<const btSphereShape&>(shape).getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            description.radius = capsule.getRadius();
            // Half the length of the straight part, without the round caps: the capsule reaches
            // halfHeight + radius from its centre along upAxis.
            description.halfHeight = capsule.getHalfHeight();
            description.upAxis = capsule.getUpAxis();
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            // Child transforms are relative to the compound, and children keep their order. A
            // compound inside a compound is described by the same call.
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                description.children.push_back(
                    {compound.getChildTransform(i), DescribeShape(*compound.getChildShape(i))});
            break;
        }
        // Any other shape is carried by its type and margin alone.
        default:
            break;
    }
    return description;
}

/// Writes the bounds, leaf and leaf age of `proxy`, an object's entry in `broadphase`, into
/// `description`.
void DescribeLeaf(const btDbvtProxy& proxy, const btDbvtBroadphase& broadphase,
                  BulletObjectDescription& description) {
    // The proxy holds the bounds last given to the broadphase. The tree's leaf may be larger,
    // since Bullet can fatten it so that small moves need no tree update; hence both are kept.
    description.boundsMin = proxy.m_aabbMin;
    description.boundsMax = proxy.m_aabbMax;
    description.leafMin = proxy.leaf->volume.Mins();
    description.leafMax = proxy.leaf->volume.Maxs();
    constexpr int stages = btDbvtBroadphase::STAGECOUNT;
    // A proxy whose stage equals STAGECOUNT has settled in the fixed tree. Otherwise the age is
    // how many stages ago it was placed, and adding `stages` keeps the difference from going
    // negative: with two stages, current 0 and placed in 1 gives (0 - 1 + 2) % 2 = 1.
    description.leafAge = proxy.stage == stages
                              ? stages
                              : (broadphase.m_stageCurrent - proxy.stage + stages) % stages;
}

BulletObjectDescription DescribeObject(const btRigidBody& body,
                                       const btDbvtBroadphase& broadphase) {
    BulletObjectDescription description;
    description.shape = DescribeShape(*body.getCollisionShape());
    // Bodies outside the world, such as the proxies of one-way joints, have no broadphase entry.
    // They keep the default filter and bounds and are marked as not in the world.
    if (const btBroadphaseProxy* handle = body.getBroadphaseHandle()) {
        description.group = handle->m_collisionFilterGroup;
        description.mask = handle->m_collisionFilterMask;
        DescribeLeaf(static_cast<const btDbvtProxy&>(*handle), broadphase, description);
    } else {
        description.inWorld = false;
    }
    description.collisionFlags = body.getCollisionFlags();
    description.bodyFlags = body.getFlags();
    description.activationState = body.getActivationState();
    description.userIndex = body.getUserIndex();
    description.userIndex2 = body.getUserIndex2();
    // Bullet stores the inverse mass, with 0 for bodies that forces cannot move. Those are given
    // mass 0 here instead of a division by zero; an inverse mass of 0.25 gives 4.
    description.mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
    description.localInertia = body.getLocalInertia();
    description.pose = body.getWorldTransform();
    description.interpolationPose = body.getInterpolationWorldTransform();
    description.linearVelocity = body.getLinearVelocity();
    description.angularVelocity = body.getAngularVelocity();
    description.linearFactor = body.getLinearFactor();
    description.angularFactor = body.getAngularFactor();
    // This is the acceleration, not the force Bullet derives from it with the mass.
    description.gravity = body.getGravity();
    description.linearDamping = body.getLinearDamping();
    description.angularDamping = body.getAngularDamping();
    description.friction = body.getFriction();
    description.restitution = body.getRestitution();
    description.totalForce = body.getTotalForce();
    description.totalTorque = body.getTotalTorque();
    return description;
}

}  // namespace

// Measures the solver's load as the world stands: pairs and manifolds are filtered by current
// bounds, while constraint rows are asked of each constraint.
BulletCounts CountBulletWork(btDiscreteDynamicsWorld& world) {
    BulletCounts counts;
    counts.objects = world.getNumCollisionObjects();
    // Pairs and manifolds whose bounds overlap now: the broadphase lets go of the others a few
    // steps late, as its history has it.
    auto overlap = [](const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
        // A body without a broadphase entry overlaps nothing. Bounds that just touch do count,
        // because Bullet's test rejects only a real gap.
        return a && b &&
               TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax);
    };
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
        if (overlap(pairs[i].m_pProxy0, pairs[i].m_pProxy1)) ++counts.pairs;
    btDispatcher& dispatcher = *world.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (!overlap(manifold.getBody0()->getBroadphaseHandle(),
                     manifold.getBody1()->getBroadphaseHandle()))
            continue;
        // A manifold whose bounds overlap counts even when it has no contact points; it then adds
        // nothing to `contacts`.
        ++counts.manifolds;
        counts.contacts += manifold.getNumContacts();
    }
    for (int i = 0; i < world.getNumConstraints(); ++i) {
        btTypedConstraint::btConstraintInfo1 info;
        // For a six-axis spring constraint this also refreshes its cached transforms and limit
        // states. A locked axis gives one row, a limited one two, a free one none, and an enabled
        // spring adds one: three locked linear axes with free rotation make 3 rows.
        world.getConstraint(i)->getInfo1(&info);
        counts.rows += info.m_numConstraintRows;
    }
    return counts;
}

// Compares each leaf with the copy from the previous call, then updates the copy. The caller must
// pass the same vector each time; an empty one makes the first call count every object.
long CountMovedLeaves(btDiscreteDynamicsWorld& world, std::vector<btDbvtVolume>& leaves) {
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    long moved = 0;
    // An object that came in has no leaf yet: the one it is given is new (min above max).
    leaves.resize(objects.size(), btDbvtVolume::FromMM(btVector3(1, 1, 1), btVector3(0, 0, 0)));
    for (int i = 0; i < objects.size(); ++i) {
        const auto& proxy = static_cast<const btDbvtProxy&>(*objects[i]->getBroadphaseHandle());
        btDbvtVolume& leaf = leaves[i];
        // The test is exact, and a body moving within its leaf does not count. Entries go by place
        // in the world's list, so an object that takes over a removed one's place is compared with
        // the old occupant's leaf.
        if (leaf.Mins() == proxy.leaf->volume.Mins() && leaf.Maxs() == proxy.leaf->volume.Maxs())
            continue;
        leaf = proxy.leaf->volume;
        ++moved;
    }
    return moved;
}

// Objects are listed with the world's own first and the joint proxies after them. Joints refer to
// bodies by place in that list, and RecordInputs counts in the same order, so the two must change
// together.
void PhysicsWorld::DescribeBullet(BulletWorldDescription& description) const {
    SingleGroupWorld& dynamics = _impl->dynamics;
    // Starts from a fresh value, so that a reused description does not gather objects and joints
    // from an earlier call.
    description = BulletWorldDescription();
    description.gravity = dynamics.getGravity();
    description.solverInfo = dynamics.getSolverInfo();
    const btCollisionObjectArray& objects = dynamics.getCollisionObjectArray();
    // The result of upcast is used unchecked: every object in this world must be a rigid body.
    for (int i = 0; i < objects.size(); ++i)
        description.objects.push_back(
            DescribeObject(*btRigidBody::upcast(objects[i]), _impl->bullet.broadphase));
    // The proxies of one-way joints, which only their constraints see, follow in joint order.
    std::vector<const btRigidBody*> proxies;
    for (const auto& joint : _impl->joints)
        if (const btRigidBody* proxy = joint->proxy.get()) {
            proxies.push_back(proxy);
            description.objects.push_back(DescribeObject(*proxy, _impl->bullet.broadphase));
        }
    // Turns a body into its place in description.objects, or -1 for Bullet's shared fixed body.
    // With 10 world objects, the third proxy gets 10 + 2 = 12. A body in neither list would come
    // out one past the end, so every constraint's bodies must be listed first.
    auto indexOf = [&](const btRigidBody& body) {
        if (&body == &btTypedConstraint::getFixedBody()) return -1;
        if (body.getBroadphaseHandle()) return body.getWorldArrayIndex();
        auto place = std::find(proxies.begin(), proxies.end(), &body) - proxies.begin();
        return objects.size() + static_cast<int>(place);
    };
    for (int i = 0; i < dynamics.getNumConstraints(); ++i) {
        // The cast holds because BuildJoint adds constraints of this type; another kind in this
        // world would break it.
        auto& constraint = static_cast<btGeneric6DofSpring2Constraint&>(*dynamics.getConstraint(i));
        BulletJointDescription joint(*constraint.getTranslationalLimitMotor(),
                                     constraint.getRotationalLimitMotor(0));
        joint.objectA = indexOf(constraint.getRigidBodyA());
        joint.objectB = indexOf(constraint.getRigidBodyB());
        joint.frameA = constraint.getFrameOffsetA();
        joint.frameB = constraint.getFrameOffsetB();
        joint.rotateOrder = constraint.getRotationOrder();
        joint.stopErp = StopErpOf(constraint);
        description.joints.push_back(joint);
    }
    // BuildJoint joins the ids of the two bodies so that they do not collide with each other. The
    // filter group and mask of the objects do not show this.
    for (const auto& pair : _impl->bullet.rules.JoinedOwners())
        description.joinedOwners.push_back(pair);
}

// One hook is held at a time: a new one replaces the last, and an empty function removes it.
void PhysicsWorld::SetBulletStepHook(std::function<void(bool after)> hook) {
    _impl->bulletStepHook = std::move(hook);
}

void PhysicsWorld::RecordBulletInput(std::vector<BulletStepInput>& record) {
    // Forgetting the layout makes a new record open with a whole description, as any world with an
    // object in it then differs from the empty layout.
    if (record.empty()) _impl->recordedLayout.clear();
    _impl->RecordInputs(record);
}

// Appends one entry per call. If the layout or settings differ from the last call's, the entry is
// a full description; otherwise it holds just the motions, moved statics and forces, indexed into
// the last full one.
void PhysicsWorld::Impl::RecordInputs(std::vector<BulletStepInput>& record) {
    // The layout: every object and its shapes by address, with each object's flags, broadphase
    // groups and shape bounds (a collider rebuilt at a new scale may come back at the address
    // of the one it replaced), and every constraint's limits and drives as the host sets them.
    // Static objects the host moved (a turning obstacle) or whose bounds it handed to the
    // broadphase again (a collider that came in, at its pose) are motions of their own.
    std::vector<const void*> layout;
    std::vector<float> settings;
    const btCollisionObjectArray& objects = dynamics.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& object = *objects[i];
        const btCollisionShape& shape = *object.getCollisionShape();
        layout.push_back(&object);
        layout.push_back(&shape);
        if (shape.isCompound()) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int k = 0; k < compound.getNumChildShapes(); ++k)
                layout.push_back(compound.getChildShape(k));
        }
        btVector3 low, high;
        // Taken at the identity pose, the bounds change with the shape's size but not with the
        // object's motion, which would otherwise force a full description at each step.
        shape.getAabb(btTransform::getIdentity(), low, high);
        const btBroadphaseProxy& handle = *object.getBroadphaseHandle();
        settings.insert(settings.end(), {low.x(), low.y(), low.z(), high.x(), high.y(), high.z(),
                                         static_cast<float>(object.getCollisionFlags()),
                                         static_cast<float>(handle.m_collisionFilterGroup),
                                         static_cast<float>(handle.m_collisionFilterMask)});
    }
    for (const auto& joint : joints)
        if (joint->proxy) layout.push_back(joint->proxy.get());
    for (int i = 0; i < dynamics.getNumConstraints(); ++i) {
        auto& constraint = static_cast<btGeneric6DofSpring2Constraint&>(*dynamics.getConstraint(i));
        layout.push_back(&constraint);
        const btTranslationalLimitMotor2& linear = *constraint.getTranslationalLimitMotor();
        // Stiffness and damping are those UpdateLimitsAndDrives derived from the step length and
        // mass. With spring 100, no damper and mass 1, a step of 0.02 gives 100 / 1.04 ≈ 96.2 and
        // 0.01 gives 100 / 1.01 ≈ 99.0, so a change of step length alone makes the entry whole.
        for (int k = 0; k < 3; ++k) {
            settings.insert(settings.end(),
                            {linear.m_lowerLimit[k], linear.m_upperLimit[k],
                             linear.m_enableSpring[k] ? 1.0f : 0.0f, linear.m_springStiffness[k],
                             linear.m_springDamping[k], linear.m_equilibriumPoint[k],
                             constraint.getRotationalLimitMotor(k)->m_loLimit,
                             constraint.getRotationalLimitMotor(k)->m_hiLimit});
        }
    }
    BulletStepInput& input = record.emplace_back();
    input.whole = layout != recordedLayout || settings != recordedSettings;
    recordedLayout = std::move(layout);
    recordedSettings = std::move(settings);
    if (input.whole) {
        world.System<PhysicsWorld>().DescribeBullet(input.description);
        // Every object gets a slot, moving ones too, so that the slots share the description's
        // indices. Only those of static objects are compared later.
        recordedStatics.resize(input.description.objects.size());
        for (std::size_t i = 0; i < recordedStatics.size(); ++i) {
            const BulletObjectDescription& object = input.description.objects[i];
            recordedStatics[i] = {object.pose, object.boundsMin, object.boundsMax};
        }
        return;
    }
    int index = 0;
    auto add = [&](const btRigidBody& body) {
        RecordedStatic& recorded = recordedStatics[index];
        // Kinematic bodies are not static to Bullet. The joint proxies are kinematic, so they skip
        // this branch, which needs a broadphase entry they lack.
        if (body.isStaticObject()) {
            const btBroadphaseProxy& handle = *body.getBroadphaseHandle();
            if (!(body.getWorldTransform() == recorded.pose) ||
                !(handle.m_aabbMin == recorded.boundsMin) ||
                !(handle.m_aabbMax == recorded.boundsMax)) {
                // Updating the slot means a static object moved once is listed once, not at every
                // later step.
                recorded = {body.getWorldTransform(), handle.m_aabbMin, handle.m_aabbMax};
                input.placedStatics.push_back({index, recorded.pose});
            }
        }
        if (!body.isStaticObject()) {
            // `moving` and `motions` run in parallel: the n-th motion belongs to the n-th index.
            input.moving.push_back(index);
            input.motions.push_back({body.getWorldTransform(),
                                     body.getInterpolationWorldTransform(),
                                     body.getLinearVelocity(), body.getAngularVelocity()});
        }
        // Bodies with neither force nor torque are left out, so absence from `forces` means zero
        // for both.
        if (!body.getTotalForce().isZero() || !body.getTotalTorque().isZero())
            input.forces.push_back({index, {body.getTotalForce(), body.getTotalTorque()}});
        // Advances for every body, listed or not, to stay in step with the description's objects.
        ++index;
    };
    // World objects first, then proxies in joint order, as in DescribeBullet. An unchanged layout
    // guarantees that recordedStatics has a slot for each.
    for (int i = 0; i < objects.size(); ++i) add(*btRigidBody::upcast(objects[i]));
    for (const auto& joint : joints)
        if (joint->proxy) add(*joint->proxy);
}

BulletCounts PhysicsWorld::CountBullet() const {
    return CountBulletWork(_impl->dynamics);
}

long PhysicsWorld::CountMovedLeaves(std::vector<btDbvtVolume>& leaves) const {
    // The qualifier is needed: inside the class, the plain name would find this method and hide
    // the free function.
    return host::CountMovedLeaves(_impl->dynamics, leaves);
}

}  // namespace host
