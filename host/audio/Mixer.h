#pragma once
// The software mixer: one-shot voices with volume, pitch and pan, one looping music track with
// fades and ducking, and a master volume, mixed into interleaved stereo float frames.
//
// Every start, stop and gain change is a short linear fade (FadeFrames), so nothing clicks; a
// voice stolen by the voice limit fades out too, and so do the last frames of every clip.  When
// every voice is busy, the quietest sound (the new one included) is the one dropped.  A sound
// started again within MergeFrames of its own start joins that voice (the louder volume kept)
// instead of doubling it in phase.  The mix passes a soft limiter above 0.9, so sums of many
// voices bend instead of clipping.
//
// No platform code and no threads: whoever owns the mixer (Audio, on the audio thread, or a test)
// calls it from one thread.  Mix never allocates.
#include <vector>

#include "host/audio/Ramp.h"
#include "host/audio/SoundClip.h"

namespace host {

struct VoiceParams {
    float volume = 1.0f;  ///< 0 .. 1
    float pitch = 1.0f;   ///< playback rate: 2 is an octave up
    float pan = 0.0f;     ///< -1 left .. 1 right; 0 plays both sides at full volume
};

class Mixer {
public:
    static constexpr int DefaultVoices = 32;
    static constexpr int FadeFrames = 96;    ///< 2 ms: the shortest fade of any gain change
    static constexpr int MergeFrames = 480;  ///< 10 ms

    explicit Mixer(int maxVoices = DefaultVoices);

    /// Starts a one-shot of `clip` (which must outlive its voice); false when it was dropped
    /// because every voice is busy with a louder sound.
    bool Play(const SoundClip& clip, const VoiceParams& params);
    /// Loops `clip` as the music, fading in over `fadeSeconds` (the track before fades out).
    void PlayMusic(const SoundClip& clip, float volume, float fadeSeconds);
    /// Fades the music out over `fadeSeconds`, then drops it.
    void StopMusic(float fadeSeconds);
    /// Multiplies the music by `gain` (ducking), reached over `seconds`.
    void SetMusicDuck(float gain, float seconds);
    /// 0 .. 1, reached over FadeFrames.
    void SetMasterVolume(float volume);
    /// Drops every voice and the music at once (for a fresh output; may click).
    void Reset();

    /// Writes `frames` stereo frames, interleaved left, right, into `out`.
    void Mix(float* out, int frames);

    /// Voices sounding, those fading out after being stolen or stopped included.
    int ActiveVoices() const;
    int MaxVoices() const { return _maxVoices; }
    bool MusicPlaying() const { return _music.clip || _oldMusic.clip; }

private:
    struct Voice {
        const SoundClip* clip = nullptr;
        double position = 0.0;  ///< frames into the clip
        float step = 1.0f;      ///< frames per output frame
        float left = 1.0f, right = 1.0f;
        float volume = 0.0f;
        Ramp fade;
        bool stolen = false;  ///< fading out for a newer sound; no longer counts
    };
    struct Music {
        const SoundClip* clip = nullptr;
        int position = 0;
        Ramp gain;
    };

    /// Loudness that the voice limit compares: the voice's volume times its fade.
    static float Level(const Voice& voice) { return voice.volume * voice.fade.value; }
    static void SetGains(Voice& voice, const VoiceParams& params);
    Voice* FreeSlot();
    void MixVoice(Voice& voice, float* out, int frames);
    void MixMusic(Music& music, Ramp duck, float* out, int frames);

    int _maxVoices;
    std::vector<Voice> _voices;  ///< twice the limit: room for stolen voices fading out
    Music _music, _oldMusic;
    Ramp _duck{1.0f, 1.0f, 0.0f};
    Ramp _master{1.0f, 1.0f, 0.0f};
};

}  // namespace host
