#pragma once
// A particle effect on a node: a small simulation on the CPU, drawn by the renderer.
// Play emits a burst at once and then `rateOverTime` particles a second for `duration` seconds
// (for ever when looping).  Particles start at the node's world position, fly in random
// directions at `startSpeed`, fall with gravity × `gravityModifier`, and fade from
// `startColor` to `endColor` over their lifetime.  Simulated in world space with scaled time.
// The directions come from the shared random generator, or, with `ownRandom`, from a stream
// kept for effects alone: an effect added there changes nothing that the game draws from the
// shared one afterwards (where knocked-off bricks land, say), so play stays as it was.
// The particle list is sized for the most particles one play can show at once when the system is
// first enabled (at load, for a level's effects) and again when it plays, so an effect that
// emits over time takes no memory in the frames it plays.
#include <vector>

#include "host/math/Math.h"
#include "host/scene/Behaviour.h"

namespace host {

struct Particle {
    Vec3 position{0.0f};  ///< world units
    Vec3 velocity{0.0f};  ///< world units per second
    float size = 1.0f;    ///< world units across
    Color color{1.0f};
    float age = 0.0f;       ///< seconds since it was emitted
    float lifetime = 1.0f;  ///< seconds it lives
};

class ParticleSystem : public Behaviour {
public:
    bool playOnAwake = false;    ///< plays when first enabled
    bool looping = false;        ///< emits for ever until stopped
    float duration = 1.0f;       ///< seconds of emission (one cycle when looping)
    int burstCount = 10;         ///< particles emitted at once when playing starts (and each cycle)
    float rateOverTime = 0.0f;   ///< particles per second while emitting
    float startLifetime = 1.0f;  ///< seconds
    float startSpeed = 5.0f;     ///< world units per second
    float startSize = 0.2f;      ///< world units
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  ///< colour at the end of a particle's life
    float gravityModifier = 0.0f;            ///< multiple of 9.81 units/s² downward
    int maxParticles = 1000;
    int renderPriority = 0;  ///< drawn after systems with lower priority
    bool ownRandom = false;  ///< directions from the effects' own random stream

    /// Starts emitting from the beginning, with the systems on active child nodes; keeps live
    /// particles.
    void Play(bool withChildren = true);
    /// Stops emitting (with the systems on active child nodes); `clear` also removes the live
    /// particles.
    void Stop(bool withChildren = true, bool clear = false);
    /// Emitting, or still showing particles of the last play.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    bool IsEmitting() const { return _emitting; }
    /// Emits `count` particles now.
    void Emit(int count);
    /// Advances the simulation by `seconds` (the frame loop does this every frame).
    void Simulate(float seconds);
    const std::vector<Particle>& Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    void OnEnable() override;
    void OnUpdate() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("playOnAwake", &ParticleSystem::playOnAwake);
        t.Field("looping", &ParticleSystem::looping);
        t.Field("duration", &ParticleSystem::duration);
        t.Field("burstCount", &ParticleSystem::burstCount);
        t.Field("rateOverTime", &ParticleSystem::rateOverTime);
        t.Field("startLifetime", &ParticleSystem::startLifetime);
        t.Field("startSpeed", &ParticleSystem::startSpeed);
        t.Field("startSize", &ParticleSystem::startSize);
        t.Field("startColor", &ParticleSystem::startColor);
        t.Field("endColor", &ParticleSystem::endColor);
        t.Field("gravityModifier", &ParticleSystem::gravityModifier);
        t.Field("maxParticles", &ParticleSystem::maxParticles);
        t.Field("renderPriority", &ParticleSystem::renderPriority);
        t.Field("ownRandom", &ParticleSystem::ownRandom);
    }

    /// The most particles one play shows at once: the bursts and the rate over a particle's
    /// lifetime (over the duration, when not looping), at most maxParticles.
    int PeakParticles() const;

private:
    /// Calls `f` on this system, and with `withChildren` on those on active nodes below it.
    template <class F>
    void ForWithChildren(bool withChildren, F&& f);
    void PlaySelf();
    void Age(float seconds);
    void EmitOverTime(float seconds);

    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _awoken = false;
    float _emitTime = 0.0f;   ///< seconds into the current cycle
    float _rateCarry = 0.0f;  ///< fraction of a particle owed by the rate
};

}  // namespace host
