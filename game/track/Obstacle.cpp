/*
 * Prepares a smoke effect at start and, when a body carrying an Inventory hits, raises the burst
 * sound, plays the smoke and hides the obstacle or its group. The collider is fetched in OnCreate
 * because InstantiateSmoke needs its bounds in OnStart.
 */
#include "game/track/Obstacle.h"

#include "game/stack/Inventory.h"
#include "game/support/SoundCues.h"
#include "host/audio/SoundEffect.h"
#include "host/content/Registry.h"
#include "host/physics/Collision.h"
#include "host/physics/RigidBody.h"
#include "host/scene/World.h"

HOST_COMPONENT(Obstacle, "Obstacle")

void Obstacle::OnCreate() {
    _thisCollider = GetComponent<host::Collider>();
}

void Obstacle::OnStart() {
    InstantiateSmoke();
}

void Obstacle::OnCollisionEnter(host::Collision& collision) {
    host::Node& other = collision.GetNode();
    // The Inventory may sit on the touched node or on its rigid body's node, so a hit by a child
    // collider counts too.
    bool runner = other.GetComponent<Inventory>() ||
                  (collision.rigidBody && collision.rigidBody->GetNode().GetComponent<Inventory>());
    if (!runner) return;
    host::SoundEffect::Raise(GetNode(), SoundCues::Burst);
    // Must come before the hiding: PlaySmoke detaches the effect, which as a child would vanish
    // with the obstacle.
    PlaySmoke();
    DisappearanceObstacle();
}

void Obstacle::InstantiateSmoke() {
    if (!_smokePrefab) throw host::MissingReferenceError("Haven`t smoke prefab effect");
    _smoke = GetWorld().Instantiate(*_smokePrefab, &GetNode());
    _smoke->GetNode().SetPosition(_thisCollider->WorldBounds().center);
    _smoke->GetNode().SetLocalScale(_scaleSmoke);
}

void Obstacle::PlaySmoke() {
    if (!_smoke) throw host::MissingReferenceError("Haven`t smoke effect");
    _smoke->GetNode().SetParent(nullptr);
    _smoke->Play();
    // Set again because the effect no longer has a parent, so _scaleSmoke now applies without the
    // obstacle's scale.
    _smoke->GetNode().SetLocalScale(_scaleSmoke);
}

void Obstacle::DisappearanceObstacle() {
    host::Node& self = GetNode();
    host::Node* parent = self.Parent();
    // Directly under a root (or a root itself) the obstacle goes alone; deeper, its group goes.
    if (!parent || !parent->Parent())
        self.SetActive(false);
    else
        parent->SetActive(false);
}
