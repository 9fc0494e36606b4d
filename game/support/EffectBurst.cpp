#include "game/support/EffectBurst.h"

#include <vector>

#include "host/particles/ParticleSystem.h"
#include "host/scene/Node.h"
#include "host/scene/World.h"

namespace BurstLooks {

const BurstLook& Dust() {
    static const BurstLook dust{
        14, 2.6f, 0.45f, 0.55f, -0.15f, {{0.86f, 0.8f, 0.68f, 0.85f}, {0.7f, 0.64f, 0.54f, 0.8f}}};
    return dust;
}

BurstLook Chips(const host::Color& brick) {
    host::Color solid(brick.r, brick.g, brick.b, 1.0f);
    // A 35% blend towards white gives the second chip colour.
    host::Color light = glm::mix(solid, host::Color(1.0f), 0.35f);
    return {8, 3.2f, 0.16f, 0.45f, 1.2f, {solid, light}};
}

const BurstLook& Celebration() {
    static const BurstLook celebration{36,
                                       9.0f,
                                       0.35f,
                                       1.3f,
                                       0.8f,
                                       {{1.0f, 0.82f, 0.2f, 1.0f},
                                        {0.3f, 0.8f, 1.0f, 1.0f},
                                        {1.0f, 0.4f, 0.55f, 1.0f},
                                        {0.45f, 0.9f, 0.4f, 1.0f}}};
    return celebration;
}

}  // namespace BurstLooks

namespace {

constexpr int kSpareBursts = 3;  // made beside a burst that found none free to play again

struct Burst {
    host::Ref<host::Node> node;
    std::vector<host::ParticleSystem*> systems;  // one per colour, on the node's children
};

/// The bursts of the active scene, kept under one node there: a burst whose particles have
/// faded plays again for the next look with as many colours.
struct BurstPool {
    host::Ref<host::Node> holder;
    std::vector<Burst> bursts;
};

BurstPool& PoolFor(host::World& world) {
    static BurstPool pool;
    host::Node* holder = pool.holder.Get();
    if (!holder || holder->GetWorld() != &world || holder->GetScene() != world.ActiveScene()) {
        pool.bursts.clear();  // those of another scene go with it
        pool.holder = world.CreateNode("Bursts");
    }
    return pool;
}

Burst MakeBurst(host::World& world, host::Node& holder, std::size_t colours) {
    Burst burst{world.CreateNode("Burst", &holder), {}};
    for (std::size_t i = 0; i < colours; ++i)
        burst.systems.push_back(
            world.CreateNode("Colour", burst.node.Get())->AddComponent<host::ParticleSystem>());
    return burst;
}

bool Free(const Burst& burst, std::size_t colours) {
    if (!burst.node || burst.systems.size() != colours) return false;
    for (const host::ParticleSystem* system : burst.systems)
        if (system->IsPlaying()) return false;
    return true;
}

/// A burst of `colours` that is not playing, made (with a few spares) when there is none.
Burst& FreeBurst(host::World& world, std::size_t colours) {
    BurstPool& pool = PoolFor(world);
    for (Burst& burst : pool.bursts)
        if (Free(burst, colours)) return burst;
    for (int i = 0; i <= kSpareBursts; ++i)
        pool.bursts.push_back(MakeBurst(world, *pool.holder, colours));
    return pool.bursts[pool.bursts.size() - 1 - kSpareBursts];
}

}  // namespace

void PlayBurst(host::World& world, const host::Vec3& at, const BurstLook& look) {
    Burst& burst = FreeBurst(world, look.colors.size());
    burst.node->SetPosition(at);
    for (std::size_t i = 0; i < look.colors.size(); ++i) {
        const host::Color& color = look.colors[i];
        host::ParticleSystem& system = *burst.systems[i];
        system.ownRandom = true;
        system.burstCount = look.count / static_cast<int>(look.colors.size());
        system.duration = 0.0f;
        system.startSpeed = look.speed;
        system.startSize = look.size;
        system.startLifetime = look.lifetime;
        system.gravityModifier = look.gravity;
        system.startColor = color;
        system.endColor = {color.r, color.g, color.b, 0.0f};
        system.renderPriority = 60;
        system.Play(false);
    }
}
