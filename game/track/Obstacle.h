#pragma once
// An obstacle on the track.  Its smoke is prepared at start; when the runner's own body runs
// into it, the smoke is set free and played and the obstacle (or its whole group) disappears.
#include "host/particles/ParticleSystem.h"
#include "host/physics/Collider.h"
#include "host/scene/Behaviour.h"

class Obstacle : public host::Behaviour {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnCollisionEnter(host::Collision& collision) override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_smokePrefab", &Obstacle::_smokePrefab);
    }

private:
    void InstantiateSmoke();
    void PlaySmoke();
    void DisappearanceObstacle();

    host::Ref<host::ParticleSystem> _smokePrefab;
    host::Ref<host::ParticleSystem> _smoke;
    const host::Vec3 _scaleSmoke{10.0f, 10.0f, 10.0f};
    host::Ref<host::Collider> _thisCollider;
};
