// Which pairs may meet, which contacts began in a step, and the notices about them.
#include <vector>

#include "host/physics/BulletMath.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsWorldImpl.h"
#include "host/physics/RigidBody.h"

namespace host {

namespace {

/// Points farther apart than this (metres) do not count as touching.
constexpr float TouchDistance = 0.01f;

const BodyRecord* OwnerOf(const btCollisionObject& object) {
    switch (object.getUserIndex()) {
        case BodyObject:
            return static_cast<const BodyRecord*>(object.getUserPointer());
        case ColliderObject:
            return static_cast<const ColliderRecord*>(object.getUserPointer())->body;
        default:
            return nullptr;
    }
}

bool IsDynamic(const ColliderRecord& record) {
    return record.body && !record.body->rigidBody->IsKinematic();
}

/// Triggers notify when a body is on either side; collisions when a dynamic body is.
bool Notifies(const ColliderRecord& a, const ColliderRecord& b, bool trigger) {
    if (trigger) return a.body || b.body;
    return IsDynamic(a) || IsDynamic(b);
}

Vec3 VelocityOf(const ColliderRecord& record) {
    return record.body ? ToHost(record.body->body->getLinearVelocity()) : Vec3(0.0f);
}

}  // namespace

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                             btBroadphaseProxy* p1) const {
    bool groups = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                  (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    return groups && impl.MayPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                  *static_cast<const btCollisionObject*>(p1->m_clientObject));
}

bool PhysicsWorld::Impl::MayPair(const btCollisionObject& a, const btCollisionObject& b) const {
    if (a.getUserIndex() == ProxyObject || b.getUserIndex() == ProxyObject) return false;
    const BodyRecord* ownerA = OwnerOf(a);
    const BodyRecord* ownerB = OwnerOf(b);
    if (ownerA && ownerA == ownerB) return false;
    return !(ownerA && ownerB && Jointed(ownerA, ownerB));
}

ColliderRecord* PhysicsWorld::Impl::ColliderOf(const btCollisionObject& object,
                                               int childIndex) const {
    if (object.getUserIndex() == ColliderObject)
        return static_cast<ColliderRecord*>(object.getUserPointer());
    if (object.getUserIndex() != BodyObject) return nullptr;
    const auto& shapes = static_cast<const BodyRecord*>(object.getUserPointer())->shapes;
    if (shapes.empty()) return nullptr;
    bool valid = childIndex >= 0 && childIndex < static_cast<int>(shapes.size());
    return shapes[valid ? childIndex : 0];
}

std::vector<ContactBegin> PhysicsWorld::Impl::CollectBegins() {
    std::vector<ContactBegin> begins;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btManifoldPoint* touching = nullptr;
        for (int p = 0; p < manifold.getNumContacts() && !touching; ++p)
            if (manifold.getContactPoint(p).getDistance() <= TouchDistance)
                touching = &manifold.getContactPoint(p);
        if (!touching) continue;
        ColliderRecord* a = ColliderOf(*manifold.getBody0(), touching->m_index0);
        ColliderRecord* b = ColliderOf(*manifold.getBody1(), touching->m_index1);
        if (!a || !b || a == b) continue;
        bool trigger = a->collider->IsTrigger() || b->collider->IsTrigger();
        if (!Notifies(*a, *b, trigger)) continue;
        if (contacts.Touch(a->serial, b->serial))
            begins.push_back({a->serial, b->serial, trigger,
                              ToHost(touching->getPositionWorldOnB()),
                              ToHost(touching->m_normalWorldOnB), VelocityOf(*a), VelocityOf(*b)});
    }
    contacts.EndStep();
    return begins;
}

void PhysicsWorld::Impl::Announce(const std::vector<ContactBegin>& begins) {
    for (const ContactBegin& begin : begins) {
        ColliderRecord* a =
            colliderBySerial.count(begin.serialA) ? colliderBySerial[begin.serialA] : nullptr;
        ColliderRecord* b =
            colliderBySerial.count(begin.serialB) ? colliderBySerial[begin.serialB] : nullptr;
        if (!a || !b) continue;
        Collision aboutB{b->collider, b->body ? b->body->rigidBody : nullptr, begin.point,
                         begin.normalOnB, begin.velocityB - begin.velocityA};
        Notify(begin.serialA, begin.serialB, begin.trigger, aboutB);
        a = colliderBySerial.count(begin.serialA) ? colliderBySerial[begin.serialA] : nullptr;
        b = colliderBySerial.count(begin.serialB) ? colliderBySerial[begin.serialB] : nullptr;
        if (!a || !b) continue;
        Collision aboutA{a->collider, a->body ? a->body->rigidBody : nullptr, begin.point,
                         -begin.normalOnB, begin.velocityA - begin.velocityB};
        Notify(begin.serialB, begin.serialA, begin.trigger, aboutA);
    }
}

void PhysicsWorld::Impl::Notify(std::uint64_t self, std::uint64_t other, bool trigger,
                                const Collision& collision) {
    auto live = [this](std::uint64_t serial) -> ColliderRecord* {
        auto it = colliderBySerial.find(serial);
        return it == colliderBySerial.end() ? nullptr : it->second;
    };
    for (int pass = 0; pass < 2; ++pass) {
        ColliderRecord* record = live(self);
        if (!record) return;
        Node* node = &record->collider->GetNode();
        if (pass == 1) {
            Node* bodyNode = record->body ? &record->body->rigidBody->GetNode() : nullptr;
            if (!bodyNode || bodyNode == node) return;
            node = bodyNode;
        }
        std::vector<Ref<Behaviour>> targets;
        for (const auto& component : node->Components()) targets.push_back(component.get());
        for (const Ref<Behaviour>& target : targets) {
            Behaviour* behaviour = target.Get();
            if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
            ColliderRecord* otherRecord = live(other);
            if (!otherRecord || !live(self)) return;
            // The body may have changed since the step; the notice names the collider as it is.
            Collision notice = collision;
            notice.collider = otherRecord->collider;
            notice.rigidBody = otherRecord->body ? otherRecord->body->rigidBody : nullptr;
            world.SafeCall(*behaviour, [&] {
                if (trigger)
                    behaviour->OnTriggerEnter(*otherRecord->collider);
                else
                    behaviour->OnCollisionEnter(notice);
            });
        }
    }
}

}  // namespace host
