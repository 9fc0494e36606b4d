#pragma once
// One-off bursts of particles for moments of play (a knock-off's dust, a brick's chips as it
// lands in the house, the roof's celebration): a node with a particle system per colour plays
// once at a world point.  The nodes stay in the active scene when their particles have faded
// and play the next burst with as many colours, so a burst in play makes nothing once the
// scene has made its first few.  The bursts draw from the
// effects' own random stream and have no body or collider, so they never change play.
#include <vector>

#include "host/math/Math.h"

namespace host {
class World;
}  // namespace host

struct BurstLook {
    int count = 12;                                      ///< particles, all at once
    float speed = 3.0f;                                  ///< world units per second
    float size = 0.2f;                                   ///< world units across
    float lifetime = 0.5f;                               ///< seconds
    float gravity = 0.0f;                                ///< multiple of 9.81 units/s² downward
    std::vector<host::Color> colors{host::Color(1.0f)};  ///< one system per colour
};

/// The looks of the game's bursts.
namespace BurstLooks {
const BurstLook& Dust();
BurstLook Chips(const host::Color& brick);
const BurstLook& Celebration();
}  // namespace BurstLooks

/// Plays a burst at the world point `at`, in the world's active scene.
void PlayBurst(host::World& world, const host::Vec3& at, const BurstLook& look);
