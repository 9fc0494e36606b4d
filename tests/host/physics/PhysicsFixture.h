#pragma once
// A headless world with real physics and helpers to build boxes, grounds and triggers.
#include <string>
#include <vector>

#include "host/physics/Collider.h"
#include "host/physics/Collision.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "tests/HostFixture.h"

/// Counts the contact notices its node receives, with the other node's name.
class ContactRecorder : public host::Behaviour {
public:
    int triggers = 0;
    int collisions = 0;
    std::vector<std::string> others;
    host::Collision last;

    void OnTriggerEnter(host::Collider& other) override {
        ++triggers;
        others.push_back(other.GetNode().name);
    }
    void OnCollisionEnter(host::Collision& collision) override {
        ++collisions;
        last = collision;
        others.push_back(collision.GetNode().name);
    }
};

/// Sets its body's velocity every physics step (leaving the vertical part to gravity if asked).
class VelocityKeeper : public host::Behaviour {
public:
    host::Vec3 velocity{0.0f};
    bool keepVertical = false;
    void OnFixedUpdate() override {
        auto* body = GetComponent<host::RigidBody>();
        host::Vec3 v = velocity;
        if (keepVertical) v.y = body->Velocity().y;
        body->SetVelocity(v);
    }
};

class PhysicsFixture : public HostFixture {
protected:
    static constexpr float Step = 0.02f;

    host::PhysicsWorld& Physics() { return world.System<host::PhysicsWorld>(); }

    /// Runs frames of exactly one physics step each.
    void Steps(int count) { Frames(count, Step); }

    host::BoxCollider* MakeBox(const std::string& name, const host::Vec3& position,
                               const host::Vec3& size, bool trigger = false,
                               const std::string& tag = "Untagged") {
        host::Node* node = MakeNode(name);
        node->tag = tag;
        node->SetPosition(position);
        auto* box = node->AddComponent<host::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }

    host::RigidBody* MakeBody(const std::string& name, const host::Vec3& position,
                              const host::Vec3& size, float mass = 1.0f, bool trigger = false) {
        host::BoxCollider* box = MakeBox(name, position, size, trigger);
        auto* body = box->GetNode().AddComponent<host::RigidBody>();
        body->SetMass(mass);
        return body;
    }
};
