/*
 * Mixes one-shot voices and looping music into an interleaved stereo buffer. Play and PlayMusic
 * only fill slots and set ramps; Mix then adds up the voices, the current track and the one fading
 * out, and applies master volume and limiter last. A slot is free when its clip is null, and the
 * mixing loops clear that pointer when a sound ends. Gains move through ramps so that starts,
 * stops and steals do not click.
 */
#include "host/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

constexpr float LimiterKnee = 0.9f;

int SecondsToFrames(float seconds) {
    // The lower bound gives even a fade of 0 seconds a short ramp instead of a jump.
    return std::max(Mixer::FadeFrames, static_cast<int>(seconds * AudioSampleRate));
}

/// Identity up to the knee, then a smooth bend that never reaches 1.
float Limit(float x) {
    float magnitude = std::fabs(x);
    if (magnitude <= LimiterKnee) return x;
    float room = 1.0f - LimiterKnee;
    // An input of 1.1 gives 0.9 + 0.1 * tanh(2), about 0.996. The bend leaves the knee with slope
    // 1, so there is no corner.
    float bent = LimiterKnee + room * std::tanh((magnitude - LimiterKnee) / room);
    return x < 0.0f ? -bent : bent;
}

}  // namespace

// Twice as many slots as counted voices leaves room for stolen ones to fade out while their
// replacements already play. The slots are allocated here, so Play needs no memory.
Mixer::Mixer(int maxVoices)
    : _maxVoices(std::max(1, maxVoices)), _voices(static_cast<std::size_t>(_maxVoices) * 2) {}

Mixer::Voice* Mixer::FreeSlot() {
    for (Voice& voice : _voices)
        if (!voice.clip) return &voice;
    // Every slot is taken, stolen voices included: cut the quietest of the stolen.
    Voice* quietest = nullptr;
    for (Voice& voice : _voices)
        if (voice.stolen && (!quietest || Level(voice) < Level(*quietest))) quietest = &voice;
    if (quietest) quietest->clip = nullptr;
    return quietest;
}

bool Mixer::Play(const SoundClip& clip, const VoiceParams& params) {
    // Interpolation needs two neighbouring frames, and a pitch of 0 or less would never carry the
    // position to the clip's end.
    if (clip.Frames() < 2 || params.volume <= 0.0f || params.pitch <= 0.0f) return false;
    for (Voice& voice : _voices) {
        // The same sound started again at once would add up in phase: it joins the first.
        if (voice.clip != &clip || voice.stolen || voice.position >= MergeFrames) continue;
        // The louder request wins and brings its own pitch and pan: 0.8 replaces 0.5, while 0.3
        // changes nothing. Either way the sound counts as played.
        if (params.volume > voice.volume) SetGains(voice, params);
        return true;
    }
    int counted = 0;
    Voice* quietest = nullptr;
    for (Voice& voice : _voices) {
        if (!voice.clip || voice.stolen) continue;
        ++counted;
        if (!quietest || Level(voice) < Level(*quietest)) quietest = &voice;
    }
    if (counted >= _maxVoices) {
        // At the limit, a sound must be louder than the quietest voice to replace it. The loser is
        // marked stolen, which takes it out of the count, and fades instead of stopping dead.
        if (Level(*quietest) >= params.volume) return false;
        quietest->stolen = true;
        quietest->fade.To(0.0f, FadeFrames);
    }
    Voice* slot = FreeSlot();
    if (!slot) return false;
    *slot = Voice{};
    slot->clip = &clip;
    SetGains(*slot, params);
    slot->fade.To(1.0f, FadeFrames);
    return true;
}

void Mixer::SetGains(Voice& voice, const VoiceParams& params) {
    float pan = std::clamp(params.pan, -1.0f, 1.0f);
    voice.step = params.pitch;
    voice.volume = params.volume;
    // Panning lowers only the far side: pan 0.5 gives left half and right full volume, and the
    // centre keeps both full.
    voice.left = params.volume * std::min(1.0f, 1.0f - pan);
    voice.right = params.volume * std::min(1.0f, 1.0f + pan);
}

void Mixer::PlayMusic(const SoundClip& clip, float volume, float fadeSeconds) {
    // The same clip keeps its position and only ramps to the new volume. Another clip starts from
    // its beginning while the current one moves to _oldMusic and fades out there.
    if (_music.clip == &clip) {
        _music.gain.To(volume, SecondsToFrames(fadeSeconds));
        return;
    }
    if (_music.clip) {
        _oldMusic = _music;
        _oldMusic.gain.To(0.0f, SecondsToFrames(fadeSeconds));
    }
    _music = Music{&clip, 0, {}};
    _music.gain.To(volume, SecondsToFrames(fadeSeconds));
}

void Mixer::StopMusic(float fadeSeconds) {
    if (!_music.clip) return;
    _oldMusic = _music;
    _oldMusic.gain.To(0.0f, SecondsToFrames(fadeSeconds));
    _music = Music{};
}

void Mixer::SetMusicDuck(float gain, float seconds) {
    _duck.To(std::clamp(gain, 0.0f, 1.0f), SecondsToFrames(seconds));
}

void Mixer::SetMasterVolume(float volume) {
    _master.To(std::clamp(volume, 0.0f, 1.0f), FadeFrames);
}

void Mixer::Reset() {
    for (Voice& voice : _voices) voice = Voice{};
    _music = Music{};
    _oldMusic = Music{};
    // The duck returns to full level but the master is left as it was, so whoever resets the mixer
    // has to send the master volume itself.
    _duck = Ramp{1.0f, 1.0f, 0.0f};
}

int Mixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [](const Voice& voice) { return voice.clip; }));
}

void Mixer::MixVoice(Voice& voice, float* out, int frames) {
    const SoundClip& clip = *voice.clip;
    const float* samples = clip.samples.data();
    const double last = clip.Frames() - 1;
    const bool stereo = clip.channels == 2;
    for (int i = 0; i < frames; ++i) {
        // Each step reads frames index and index + 1, so the position must stay below the last
        // frame: with 100 frames, 98.5 blends 98 and 99, and 99 ends the voice.
        if (voice.position >= last) {
            voice.clip = nullptr;
            return;
        }
        auto index = static_cast<int>(voice.position);
        auto fraction = static_cast<float>(voice.position - index);
        // The last FadeFrames fade out too, for clips that do not end in silence.
        float tail = std::min(1.0f, static_cast<float>(last - voice.position) / FadeFrames);
        float fade = voice.fade.Next();
        float gain = fade * tail;
        float left, right;
        if (stereo) {
            const float* at = samples + 2 * index;
            left = at[0] + (at[2] - at[0]) * fraction;
            right = at[1] + (at[3] - at[1]) * fraction;
        } else {
            left = right = samples[index] + (samples[index + 1] - samples[index]) * fraction;
        }
        out[2 * i] += left * voice.left * gain;
        out[2 * i + 1] += right * voice.right * gain;
        voice.position += voice.step;
        // The stolen test is needed because a voice that is just fading in can also be at 0.
        if (voice.stolen && fade <= 0.0f) {
            voice.clip = nullptr;
            return;
        }
    }
}

void Mixer::MixMusic(Music& music, Ramp duck, float* out, int frames) {
    const SoundClip& clip = *music.clip;
    const int length = clip.Frames();
    const bool stereo = clip.channels == 2;
    for (int i = 0; i < frames; ++i) {
        float gain = music.gain.Next() * duck.Next();
        const float* at = clip.samples.data() + music.position * clip.channels;
        out[2 * i] += at[0] * gain;
        out[2 * i + 1] += (stereo ? at[1] : at[0]) * gain;
        if (++music.position >= length) music.position = 0;
        // Frees the track only when its own gain has settled at a target of 0; a duck to 0 leaves
        // it running silently, ready to come back.
        if (gain == 0.0f && music.gain.target == 0.0f && !music.gain.Moving()) {
            music.clip = nullptr;
            return;
        }
    }
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& voice : _voices)
        if (voice.clip) MixVoice(voice, out, frames);
    // Both tracks follow the same duck; each gets its own copy, then the duck moves on.
    if (_music.clip) MixMusic(_music, _duck, out, frames);
    if (_oldMusic.clip) MixMusic(_oldMusic, _duck, out, frames);
    // The copies did not advance _duck itself, so it is moved on by the same number of frames,
    // even when no music plays.
    for (int i = 0; i < frames && _duck.Moving(); ++i) _duck.Next();
    for (int i = 0; i < frames; ++i) {
        // Master comes before the limiter, so a lowered volume also reduces how much of the mix
        // gets bent.
        float master = _master.Next();
        out[2 * i] = Limit(out[2 * i] * master);
        out[2 * i + 1] = Limit(out[2 * i + 1] * master);
    }
}

}  // namespace host
