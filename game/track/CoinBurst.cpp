/*
 * Stocks sleeping coins in OnStart and spends them in OnCollisionEnter, which draws each through
 * TakeCoin. The stock is never refilled, so once it runs out further hits instantiate coins on the
 * spot.
 */
#include "game/track/CoinBurst.h"

#include "game/stack/Inventory.h"
#include "host/content/Registry.h"
#include "host/physics/Collider.h"
#include "host/physics/RigidBody.h"
#include "host/scene/World.h"

HOST_COMPONENT(CoinBurst, "CoinBurst")

void CoinBurst::OnStart() {
    if (!_coinPrefab) return;  // a hit says what is missing
    for (int i = 0; i < _count; ++i)
        _coins.emplace_back(GetWorld().InstantiateInactive(*_coinPrefab, &GetNode()));
}

host::Node& CoinBurst::TakeCoin() {
    // A stocked copy may have been destroyed meanwhile; its emptied reference is dropped and the
    // next one tried.
    while (!_coins.empty()) {
        host::Node* coin = _coins.back().Get();
        _coins.pop_back();
        if (coin) return *coin;
    }
    return *GetWorld().InstantiateInactive(*_coinPrefab, &GetNode());
}

void CoinBurst::OnCollisionEnter(host::Collision& collision) {
    host::Node& other = collision.GetNode();
    // The collider may sit on a child node, so the rigid body's node is checked too.
    bool runner = other.GetComponent<Inventory>() ||
                  (collision.rigidBody && collision.rigidBody->GetNode().GetComponent<Inventory>());
    if (!runner) return;
    if (!_coinPrefab) throw host::MissingReferenceError("Haven`t coin prefab");
    host::Vec3 centre = GetNode().Position();
    if (auto* collider = GetComponent<host::Collider>()) centre = collider->WorldBounds().center;
    for (int i = 0; i < _count; ++i) {
        // Side by side above the obstacle, each set free in the level's scene.
        float across = (static_cast<float>(i) - 0.5f * static_cast<float>(_count - 1)) * 0.7f;
        // Three coins get offsets -0.7, 0 and 0.7.
        host::Vec3 place = centre + host::Vec3(across, 1.0f, 0.0f);
        host::Node& coin = TakeCoin();
        coin.SetPositionAndRotation(place, _coinPrefab->Rotation());
        coin.SetActive(_coinPrefab->ActiveSelf());
        coin.SetParent(nullptr);
        // Set after detaching, so the obstacle's scale no longer affects the coin's size.
        coin.SetLocalScale(_coinPrefab->LocalScale());
    }
}
