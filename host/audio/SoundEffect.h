#pragma once
// The sounds that a node makes at moments of the game.  Code raises a cue on a node ("pickup",
// "knockOff", "land", ...); the node's SoundEffect plays the sound it lists for that cue, so the
// content decides what each moment sounds like, or whether it sounds at all.
//
// A rising cue climbs `riseStep` semitones each time its sound plays again within `riseWindow`
// seconds of game time (up to `riseMax` steps) and starts low again after a pause: quick
// pickups sound like a run of notes.  Rises are kept per sound, shared by every node.  Pitch
// jitter draws from the effect's own generator, never from the game's shared one, so sound
// changes nothing of the game's course.
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Behaviour.h"

namespace host {

struct SoundCue {
    std::string cue;           ///< the moment it answers to
    std::string sound;         ///< name in the sound description
    float volume = 1.0f;       ///< 0 .. 1
    float pitch = 1.0f;        ///< playback rate
    float pitchJitter = 0.0f;  ///< random ± fraction of the pitch on each play
    float pan = 0.0f;          ///< -1 left .. 1 right
    float riseStep = 0.0f;     ///< semitones per quick repeat; 0: no rise
    float riseWindow = 0.5f;   ///< seconds within which a repeat counts as quick
    int riseMax = 12;          ///< most steps climbed

    template <class B>
    static void Reflect(B& t) {
        t.Field("cue", &SoundCue::cue);
        t.Field("sound", &SoundCue::sound);
        t.Field("volume", &SoundCue::volume);
        t.Field("pitch", &SoundCue::pitch);
        t.Field("pitchJitter", &SoundCue::pitchJitter);
        t.Field("pan", &SoundCue::pan);
        t.Field("riseStep", &SoundCue::riseStep);
        t.Field("riseWindow", &SoundCue::riseWindow);
        t.Field("riseMax", &SoundCue::riseMax);
    }
};

class SoundEffect : public Behaviour {
public:
    std::vector<SoundCue> sounds;

    /// Plays the sounds listed for `cue` (the rise and jitter applied).
    void Play(std::string_view cue) const;
    /// Plays what the enabled SoundEffect on `node` lists for `cue`, if anything.
    static void Raise(const Node& node, std::string_view cue);

    template <class B>
    static void Reflect(B& t) {
        t.Field("sounds", &SoundEffect::sounds);
    }
};

}  // namespace host
