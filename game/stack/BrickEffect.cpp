/*
 * Makes one spark and one smoke instance from the prefabs at start, both under the brick's node,
 * and replays them on request. OnStart must therefore have run before PlaySpark or PlaySmoke is
 * called.
 */
#include "game/stack/BrickEffect.h"

#include "host/content/Registry.h"
#include "host/scene/Require.h"
#include "host/scene/World.h"

HOST_COMPONENT(BrickEffect, "BrickEffect")

void BrickEffect::OnStart() {
    InstantiateSpark();
    InstantiateSmoke();
}

void BrickEffect::InstantiateSpark() {
    host::ParticleSystem& prefab = host::Require(_sparkPrefab, "Haven`t spark prefab effect");
    _spark = GetWorld().Instantiate(prefab, &GetNode());
}

void BrickEffect::InstantiateSmoke() {
    host::ParticleSystem& prefab = host::Require(_smokePrefab, "Haven`t smoke prefab effect");
    _smoke = GetWorld().Instantiate(prefab, &GetNode());
    _smoke->GetNode().SetLocalScale(_scaleSmoke);
}

void BrickEffect::PlaySpark() {
    host::Require(_spark, "Haven`t spark effect").Play();
}

void BrickEffect::PlaySmoke() {
    // Detached, the puff stays where the brick reached the zone.
    host::ParticleSystem& smoke = host::Require(_smoke, "Haven`t smoke effect");
    // Nothing here attaches the smoke again, so a further call replays it where it was left.
    smoke.GetNode().SetParent(nullptr, true);
    smoke.Play();
}
