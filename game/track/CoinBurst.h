#pragma once
// Coins out of a burst obstacle: when the runner's own body runs into the node, `_count`
// copies of `_coinPrefab` are set free around it, to fly to the coin counter in view of the
// player.  Must come before the Obstacle on the node, which hides the node in the same contact.
#include "host/physics/Collision.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

class CoinBurst : public host::Behaviour {
public:
    void OnCollisionEnter(host::Collision& collision) override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_coinPrefab", &CoinBurst::_coinPrefab);
        t.Field("_count", &CoinBurst::_count);
    }

private:
    host::Ref<host::Node> _coinPrefab;
    int _count = 3;
};
