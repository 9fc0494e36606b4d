/*
 * Turns a BurstLook into short-lived nodes: PlayBurst makes a parent at the given point and one
 * particle system per colour beneath it, starts them, and schedules the parent's destruction. The
 * BurstLooks functions only fill in the numbers.
 */
#include "game/support/EffectBurst.h"

#include "host/particles/ParticleSystem.h"
#include "host/scene/World.h"

namespace BurstLooks {

BurstLook Dust() {
    return {14,    2.6f,   0.45f,
            0.55f, -0.15f, {{0.86f, 0.8f, 0.68f, 0.85f}, {0.7f, 0.64f, 0.54f, 0.8f}}};
}

BurstLook Chips(const host::Color& brick) {
    host::Color solid(brick.r, brick.g, brick.b, 1.0f);
    // A 35% blend towards white gives the second chip colour.
    host::Color light = glm::mix(solid, host::Color(1.0f), 0.35f);
    return {8, 3.2f, 0.16f, 0.45f, 1.2f, {solid, light}};
}

BurstLook Celebration() {
    return {36,
            9.0f,
            0.35f,
            1.3f,
            0.8f,
            {{1.0f, 0.82f, 0.2f, 1.0f},
             {0.3f, 0.8f, 1.0f, 1.0f},
             {1.0f, 0.4f, 0.55f, 1.0f},
             {0.45f, 0.9f, 0.4f, 1.0f}}};
}

}  // namespace BurstLooks

void PlayBurst(host::World& world, const host::Vec3& at, const BurstLook& look) {
    host::Node* node = world.CreateNode("Burst");
    node->SetPosition(at);
    for (const host::Color& color : look.colors) {
        auto* system = world.CreateNode("Colour", node)->AddComponent<host::ParticleSystem>();
        system->ownRandom = true;
        // Integer division drops any remainder: 36 particles over 4 colours give 9 each, but 14
        // over 4 would give 3 each, 12 in all.
        system->burstCount = look.count / static_cast<int>(look.colors.size());
        system->duration = 0.0f;
        system->startSpeed = look.speed;
        system->startSize = look.size;
        system->startLifetime = look.lifetime;
        system->gravityModifier = look.gravity;
        system->startColor = color;
        // Keeps the colour and fades only the alpha.
        system->endColor = {color.r, color.g, color.b, 0.0f};
        system->renderPriority = 60;
        system->Play(false);
    }
    world.Destroy(node, look.lifetime + 0.1f);
}
