/*
 * Runs a looping emitter frame by frame and checks its list of living particles: their number,
 * order, age and colour. It then stops the emission and expects the remaining particles to live
 * out their time and the system to report that it is no longer playing.
 */
#include "host/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "host/math/Math.h"
#include "tests/HostFixture.h"

using namespace host;

class ParticleSystemTest : public HostFixture {
protected:
    /// A looping emitter at the origin: one particle every `1 / rate` seconds, none at once.
    ParticleSystem* Emitter(float rate, float lifetime) {
        auto* system = MakeNode("effect")->AddComponent<ParticleSystem>();
        system->looping = true;
        system->burstCount = 0;
        system->rateOverTime = rate;
        system->startLifetime = lifetime;
        system->startSpeed = 2.0f;
        system->gravityModifier = 1.0f;
        system->startColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
        system->endColor = Color(0.0f, 0.5f, 1.0f, 0.0f);
        system->ownRandom = true;
        return system;
    }
};

TEST_F(ParticleSystemTest, ParticlesAgeInOrderFadeWithAgeAndGoAtTheEndOfTheirLife) {
    // 10 a second living 0.25 s: some 2 or 3 alive at a time, one expiring every few frames.
    const float frame = 0.02f;
    ParticleSystem* system = Emitter(10.0f, 0.25f);
    system->Play();
    for (int i = 0; i < 60; ++i) {
        Frames(1, frame);
        const auto& particles = system->Particles();
        ASSERT_LE(particles.size(), 3u) << "frame " << i;
        for (std::size_t p = 0; p < particles.size(); ++p) {
            const Particle& particle = particles[p];
            // Strictly less: a particle that reaches its lifetime must be gone by the end of that
            // same frame.
            EXPECT_LT(particle.age, particle.lifetime) << "frame " << i;
            if (p > 0) {
                EXPECT_LT(particle.age, particles[p - 1].age) << "the oldest first";
            }
            Color expected =
                Math::Lerp(system->startColor, system->endColor, particle.age / particle.lifetime);
            // Exact equality requires the colour to be computed from the age after this frame's
            // step. At age 0.125 of 0.25, for example, all four channels are 0.5.
            EXPECT_EQ(particle.color, expected) << "frame " << i << ", particle " << p;
        }
        if (i == 30) {
            ASSERT_GE(particles.size(), 2u) << "the rate keeps some alive";
        }
    }
    system->Stop();
    Frames(20, frame);
    EXPECT_TRUE(system->Particles().empty()) << "all gone 0.4 s after the emission stopped";
    EXPECT_FALSE(system->IsPlaying());
}
