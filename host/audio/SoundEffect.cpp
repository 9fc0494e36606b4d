/*
 * Plays the sounds a node lists for a cue: Raise finds the enabled component, Play walks its list,
 * and PlayCue works out the rate from pitch, rise and jitter before calling Audio. The rise state
 * and the jitter generator are process-wide statics, so all components share them.
 */
#include "host/audio/SoundEffect.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "host/audio/Audio.h"
#include "host/content/Registry.h"
#include "host/scene/Time.h"

HOST_COMPONENT(host::SoundEffect, "SoundEffect")

namespace host {
namespace {

struct Streak {
    // Negative until the sound's first play, which therefore never counts as quick.
    float lastTime = -1.0f;
    int steps = 0;
};

/// The run of quick plays of each sound.
std::map<std::string, Streak, std::less<>>& Streaks() {
    static std::map<std::string, Streak, std::less<>> streaks;
    return streaks;
}

std::minstd_rand& JitterSource() {
    static std::minstd_rand source(20240611u);
    return source;
}

/// Semitones above the base for this play of `cue`'s sound, from the sound's recent plays.
float RiseSemitones(const SoundCue& cue) {
    if (cue.riseStep == 0.0f) return 0.0f;
    Streak& streak = Streaks()[cue.sound];
    float now = Time::TimeSinceStart();
    bool quick = streak.lastTime >= 0.0f && now >= streak.lastTime &&
                 now - streak.lastTime <= cue.riseWindow;
    // With riseStep 2 and riseWindow 0.5, plays at 1.0, 1.3 and 1.6 s rise by 0, 2 and 4
    // semitones; a play at 3.0 s is back to 0.
    streak.steps = quick ? std::min(streak.steps + 1, std::max(0, cue.riseMax)) : 0;
    streak.lastTime = now;
    return cue.riseStep * static_cast<float>(streak.steps);
}

void PlayCue(const SoundCue& cue) {
    // Twelve semitones double the rate, so a rise of 4 multiplies it by about 1.26.
    float rate = cue.pitch * std::pow(2.0f, RiseSemitones(cue) / 12.0f);
    if (cue.pitchJitter > 0.0f) {
        std::uniform_real_distribution<float> spread(-cue.pitchJitter, cue.pitchJitter);
        rate *= 1.0f + spread(JitterSource());
    }
    Audio::Play(cue.sound, {cue.volume, std::max(rate, 0.01f), cue.pan});
}

}  // namespace

void SoundEffect::Play(std::string_view cue) const {
    for (const SoundCue& entry : sounds)
        if (entry.cue == cue) PlayCue(entry);
}

void SoundEffect::Raise(const Node& node, std::string_view cue) {
    if (const SoundEffect* effect = node.GetComponent<SoundEffect>(); effect && effect->Enabled())
        effect->Play(cue);
}

}  // namespace host
