#pragma once
// Coins out of a burst obstacle: when the runner's own body runs into the node, `_count`
// copies of `_coinPrefab` are set free around it, to fly to the coin counter in view of the
// player.  Must come before the Obstacle on the node, which hides the node in the same contact.
// The copies are made when the level starts, asleep under the node, so that a hit in play only
// places and wakes them.
#include <vector>

#include "host/physics/Collision.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

class CoinBurst : public host::Behaviour {
public:
    void OnStart() override;
    void OnCollisionEnter(host::Collision& collision) override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_coinPrefab", &CoinBurst::_coinPrefab);
        t.Field("_count", &CoinBurst::_count);
    }

private:
    /// A copy of the prefab, made now if none was made ahead.
    host::Node& TakeCoin();

    host::Ref<host::Node> _coinPrefab;
    int _count = 3;
    std::vector<host::Ref<host::Node>> _coins;  ///< copies made ahead, not set free yet
};
