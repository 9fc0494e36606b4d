/*
 * Runs the particle simulation on one vector of live particles. Playing resets the cycle clock and
 * fires a burst; each frame then ages the list, drops expired particles and, while emitting, adds
 * those owed by the rate. Every new particle passes through Emit, which applies the cap and clears
 * the idle flag that OnUpdate sets once nothing is live or emitting.
 */
#include "host/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "host/content/Registry.h"
#include "host/core/Random.h"
#include "host/scene/Time.h"

HOST_COMPONENT(host::ParticleSystem, "ParticleSystem")

namespace host {
namespace {
constexpr float Gravity = 9.81f;

// A vector too short to divide by safely becomes Up, so a sample near the centre never yields NaN.
Vec3 Normalised(const Vec3& v) {
    float length = glm::length(v);
    return length > 1e-4f ? v / length : Math::Up;
}

Vec3 RandomDirection() {
    return Normalised(Random::InsideUnitSphere());
}

/// A direction from the effects' own stream, which no game rule draws from.
Vec3 EffectsDirection() {
    static std::mt19937 engine(0x5eedu);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (;;) {
        Vec3 p(unit(engine), unit(engine), unit(engine));
        // Points in the cube's corners are drawn again; keeping them would favour diagonal
        // directions.
        if (glm::dot(p, p) <= 1.0f) return Normalised(p);
    }
}
}  // namespace

template <class F>
void ParticleSystem::ForWithChildren(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    for (int i = 0; i < GetNode().ChildCount(); ++i)
        GetNode().Child(i)->ForEachComponentInChildren<ParticleSystem>(f);
}

int ParticleSystem::PeakParticles() const {
    float cycle = std::max(duration, 1e-3f);
    // A looping system can show several cycles' bursts together: lifetime 2.5 and duration 1 give
    // ceil(2.5) + 1 = 4 bursts. With burstCount 10 and rate 4 the peak is 40 + 10 + 1 = 51.
    float bursts = looping ? std::ceil(startLifetime / cycle) + 1.0f : 1.0f;
    float emitting = looping ? startLifetime : std::min(startLifetime, cycle);
    float peak = static_cast<float>(std::max(burstCount, 0)) * bursts +
                 std::ceil(std::max(rateOverTime, 0.0f) * std::max(emitting, 0.0f)) + 1.0f;
    return static_cast<int>(std::clamp(peak, 0.0f, static_cast<float>(std::max(maxParticles, 0))));
}

void ParticleSystem::Play(bool withChildren) {
    ForWithChildren(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    // Live particles survive a replay, so room is needed for them as well as for the new peak.
    _particles.reserve(static_cast<std::size_t>(ParticleCount() + PeakParticles()));
    _emitting = true;
    SetUpdateIdle(false);
    _emitTime = 0.0f;
    _rateCarry = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForWithChildren(withChildren, [clear](ParticleSystem& system) {
        system._emitting = false;
        if (clear) system._particles.clear();
    });
}

void ParticleSystem::Emit(int count) {
    SetUpdateIdle(false);
    if (count <= 0) return;  // most frames of a slow rate: no need to read where the node is
    const Vec3 origin = GetNode().Position();
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = (ownRandom ? EffectsDirection() : RandomDirection()) * startSpeed;
        p.size = startSize;
        p.color = startColor;
        p.lifetime = startLifetime;
        _particles.push_back(p);
    }
}

void ParticleSystem::OnEnable() {
    if (!_awoken) _particles.reserve(static_cast<std::size_t>(PeakParticles()));
    if (playOnAwake && !_awoken) Play(false);
    _awoken = true;
}

void ParticleSystem::OnUpdate() {
    // Idle, nothing to age or emit: passed by until it plays or emits again.
    if (_particles.empty() && !_emitting) return SetUpdateIdle(true);
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    // Ageing comes first, so particles emitted in this step are first shown at the origin with age
    // 0.
    Age(seconds);
    if (_emitting) EmitOverTime(seconds);
}

void ParticleSystem::Age(float seconds) {
    // Aged and the expired ones dropped in one pass, keeping the others' order.  The fall and
    // the colour's span are the same for every particle: worked out once, as Math::Lerp would.
    const Vec3 fall = Vec3(0.0f, -Gravity * gravityModifier, 0.0f) * seconds;
    const Color span = endColor - startColor;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle& p = _particles[i];
        p.age += seconds;
        // The small tolerance ends a particle on its due frame even when summed frame times round
        // just short of the lifetime.
        if (p.age >= p.lifetime - 1e-5f) continue;
        p.velocity += fall;
        p.position += p.velocity * seconds;
        float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        p.color = startColor + span * std::min(std::max(t, 0.0f), 1.0f);
        if (kept != i) _particles[kept] = p;
        ++kept;
    }
    // Shrinking leaves the capacity alone, so the reserved memory serves later emissions.
    _particles.resize(kept);
}

void ParticleSystem::EmitOverTime(float seconds) {
    float cycle = std::max(duration, 1e-3f);
    // Without looping, the step is cut at the cycle's end: duration 1, clock 0.75 and a step of
    // 0.5 emit for 0.25 seconds.
    float emitting = std::min(seconds, looping ? seconds : std::max(0.0f, cycle - _emitTime));
    _rateCarry += rateOverTime * emitting;
    // Whole particles go out and the fraction waits: rate 6 over 0.25 seconds owes 1.5, so 1 now
    // and 2 next time.
    int count = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(count);
    Emit(count);
    _emitTime += seconds;
    if (_emitTime < cycle) return;
    if (!looping) {
        _emitting = false;
        return;
    }
    // Subtracting keeps the overshoot, so cycles do not drift: 1.25 in a cycle of 1 becomes 0.25.
    _emitTime -= cycle;
    Emit(burstCount);
}

}  // namespace host
