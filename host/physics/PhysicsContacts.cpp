// Which pairs may meet, which contacts began in a step, and the notices about them.
#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "host/physics/BulletMath.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsWorldImpl.h"
#include "host/physics/RigidBody.h"

namespace host {

namespace {

/// Points farther apart than this (metres) do not count as touching.
constexpr float TouchDistance = 0.01f;

bool IsDynamic(const ColliderRecord& record) {
    return record.body && !record.body->kinematic;
}

/// Triggers notify when a body is on either side; collisions when a dynamic body is.
bool Notifies(const ColliderRecord& a, const ColliderRecord& b, bool trigger) {
    if (trigger) return a.body || b.body;
    return IsDynamic(a) || IsDynamic(b);
}

/// Whether a notice to `behaviour` could do anything: its type overrides the hook.
bool Listens(const Behaviour& behaviour, bool trigger) {
    return trigger ? behaviour.Listening() != TriggerListening::None
                   : behaviour.ListensToCollisions();
}

Vec3 VelocityOf(const ColliderRecord& record) {
    return record.body ? ToHost(record.body->body->getLinearVelocity()) : Vec3(0.0f);
}

}  // namespace

ColliderRecord* PhysicsWorld::Impl::ColliderOf(const btCollisionObject& object,
                                               int childIndex) const {
    if (object.getUserIndex() == ColliderObject)
        return static_cast<ColliderRecord*>(object.getUserPointer());
    if (object.getUserIndex() != BodyObject) return nullptr;
    const BodyRecord& body = *static_cast<const BodyRecord*>(object.getUserPointer());
    if (body.soleShape) return body.firstShape;  // whatever the child index
    const auto& shapes = body.shapes;
    if (shapes.empty()) return nullptr;
    bool valid = childIndex >= 0 && childIndex < static_cast<int>(shapes.size());
    return shapes[valid ? childIndex : 0];
}

void PhysicsWorld::Impl::CollectBegins() {
    begins.clear();
    // First the pairs that touch and notify, a batch at a time, then their contacts: the walk's
    // reads (manifolds, objects, records) and the contact table's do not wait on each other, so
    // many arrive at once (touching each pair as it is found costs about a third more).  Nothing
    // is asked for ahead: the manifolds and objects are fresh from the step, and asking slowed
    // the walk.
    std::array<TouchingPair, 64> batch;
    std::size_t batched = 0;
    auto touchBatch = [&] {
        for (std::size_t i = 0; i < batched; ++i) {
            const TouchingPair& pair = batch[i];
            ColliderRecord& a = *pair.a;
            ColliderRecord& b = *pair.b;
            if (contacts.Touch(a.serial, b.serial))
                begins.push_back({{&a, a.serial},
                                  {&b, b.serial},
                                  pair.trigger,
                                  ToHost(pair.point->getPositionWorldOnB()),
                                  ToHost(pair.point->m_normalWorldOnB),
                                  VelocityOf(a),
                                  VelocityOf(b)});
        }
        batched = 0;
    };
    const int count = dispatcher.getNumManifolds();
    btPersistentManifold* const* manifolds = dispatcher.getInternalManifoldPointer();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *manifolds[i];
        const btManifoldPoint* touching = nullptr;
        for (int p = 0; p < manifold.getNumContacts() && !touching; ++p)
            if (manifold.getContactPoint(p).getDistance() <= TouchDistance)
                touching = &manifold.getContactPoint(p);
        if (!touching) continue;
        ColliderRecord* a = ColliderOf(*manifold.getBody0(), touching->m_index0);
        ColliderRecord* b = ColliderOf(*manifold.getBody1(), touching->m_index1);
        if (!a || !b || a == b) continue;
        bool trigger = a->trigger || b->trigger;
        if (!Notifies(*a, *b, trigger)) continue;
        batch[batched++] = {a, b, touching, trigger};
        if (batched == batch.size()) touchBatch();
    }
    touchBatch();
    contacts.EndStep();
    // Announced in the colliders' order, not in the order Bullet happens to hold its manifolds
    // (which changes with every pair that comes or goes anywhere in the world). A pair begins at
    // most once a step, so the keys are unique and a plain sort (no buffer to allocate) will do.
    std::sort(begins.begin(), begins.end(), [](const ContactBegin& x, const ContactBegin& y) {
        return std::tie(x.a.serial, x.b.serial) < std::tie(y.a.serial, y.b.serial);
    });
}

void PhysicsWorld::Impl::Announce() {
    // By index: a notice may not add contacts, but the list is not held across calls.
    for (std::size_t i = 0; i < begins.size(); ++i) {
        const ContactBegin begin = begins[i];
        if (!begin.a.Live() || !begin.b.Live()) continue;
        const ColliderRecord& a = *begin.a.record;
        const ColliderRecord& b = *begin.b.record;
        Collision aboutB{b.collider, b.body ? b.body->rigidBody : nullptr, begin.point,
                         begin.normalOnB, begin.velocityB - begin.velocityA};
        Notify(begin.a, begin.b, begin.trigger, aboutB);
        if (!begin.a.Live() || !begin.b.Live()) continue;
        Collision aboutA{a.collider, a.body ? a.body->rigidBody : nullptr, begin.point,
                         -begin.normalOnB, begin.velocityA - begin.velocityB};
        Notify(begin.b, begin.a, begin.trigger, aboutA);
    }
}

void PhysicsWorld::Impl::Notify(ColliderAt self, ColliderAt other, bool trigger,
                                const Collision& collision) {
    for (int pass = 0; pass < 2; ++pass) {
        if (!self.Live()) return;
        const ColliderRecord& record = *self.record;
        Node* node = &record.collider->GetNode();
        if (pass == 1) {
            Node* bodyNode = record.body ? &record.body->rigidBody->GetNode() : nullptr;
            if (!bodyNode || bodyNode == node) return;
            node = bodyNode;
        }
        // The listeners as the pass begins: a notice may add or remove components.  One whose
        // type does not override the hook is left out, as its notice would do nothing.
        noticeTargets.clear();
        for (const auto& component : node->Components())
            if (Listens(*component, trigger)) noticeTargets.push_back(component.get());
        for (std::size_t i = 0; i < noticeTargets.size(); ++i) {
            Behaviour* behaviour = noticeTargets[i].Get();
            if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
            if (!other.Live() || !self.Live()) return;
            const ColliderRecord& otherRecord = *other.record;
            // The body may have changed since the step; the notice names the collider as it is.
            Collision notice = collision;
            notice.collider = otherRecord.collider;
            notice.rigidBody = otherRecord.body ? otherRecord.body->rigidBody : nullptr;
            world.SafeCall(*behaviour, [&] {
                if (trigger)
                    behaviour->OnTriggerEnter(*otherRecord.collider);
                else
                    behaviour->OnCollisionEnter(notice);
            });
        }
    }
}

}  // namespace host
