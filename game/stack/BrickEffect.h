#pragma once
// A brick's particle effects: a spark at pickup and in the column, a smoke puff left behind
// where the brick reached the finish zone.
#include "host/math/Math.h"
#include "host/particles/ParticleSystem.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

class BrickEffect : public host::Behaviour {
public:
    /// Plays the spark instance, attached to the brick.
    void PlaySpark();
    /// Detaches the smoke instance (keeping its world pose) and plays it.
    void PlaySmoke();

    void OnStart() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_sparkPrefab", &BrickEffect::_sparkPrefab);
        t.Field("_smokePrefab", &BrickEffect::_smokePrefab);
    }

private:
    void InstantiateSpark();
    void InstantiateSmoke();

    host::Ref<host::ParticleSystem> _sparkPrefab;
    host::Ref<host::ParticleSystem> _smokePrefab;
    host::Ref<host::ParticleSystem> _spark;
    host::Ref<host::ParticleSystem> _smoke;
    const host::Vec3 _scaleSmoke{5.0f, 5.0f, 5.0f};
};
