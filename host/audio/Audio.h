#pragma once
// The game's sound.  Behaviours use the game-thread side: play a one-shot by name, start, duck
// and stop the music, set the master volume (the sound switch).  An output takes the mix: the
// SDL device's callback on the audio thread, or the recorder of --audio-out on the game thread;
// one at a time.
//
// The hand-off is lock-free.  The game thread never touches the mixer: each call becomes a small
// command pushed into a single-producer, single-consumer ring (SpscQueue.h).  The output pops
// every waiting command at the start of each buffer it renders, then mixes.  Clips are
// synthesised before an output opens and neither change nor go away while it is open, so a
// command carries a plain pointer.  The audio thread never waits on the game thread and never
// allocates; a full ring drops the command (a sound missed, never a stall).
//
// Without an open output nothing is queued, so headless runs cost nothing.  With the master
// volume at 0 (sound switched off) no one-shot and no music is started, so the mix is exact
// silence; turning the volume up again starts the music that was asked for.
#include <filesystem>
#include <string_view>

#include "host/audio/Mixer.h"
#include "host/audio/SoundBank.h"

namespace host {

class Audio {
public:
    // ----- game thread -----
    /// Reads the sound description (a missing file: no sounds); its clips are made when an output
    /// opens.  Ignored while an output is open.  Logs an error for a bad file.
    static void LoadSounds(const std::filesystem::path& description);
    /// Synthesises every sound now (any thread, before OpenOutput; OpenOutput does it otherwise).
    static void PrepareSounds();
    static const SoundBank& Sounds();

    /// 0 silent .. 1 full; clamped.  The sound switch sets 0 or 1.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    /// Whether music may play at all (off for --no-music).
    static void SetMusicEnabled(bool enabled);
    /// Silences the output while the window has no focus or the page is hidden; the game's
    /// sounds keep their state.
    static void SetSuspended(bool suspended);

    /// Plays a one-shot; an unknown name logs one warning per name.
    static void Play(std::string_view sound, const VoiceParams& params = {});
    /// Loops `sound` as the music at `volume`, fading in over `fadeSeconds`.
    static void PlayMusic(std::string_view sound, float volume, float fadeSeconds);
    static void StopMusic(float fadeSeconds);
    /// Lowers the music to `level` times its volume over `seconds` (under a result panel), or
    /// brings it back.
    static void DuckMusic(bool ducked, float level = 0.3f, float seconds = 0.3f);

    // ----- output -----
    /// Game thread, before the output's first Render: prepares the sounds and starts a fresh mix
    /// with the current volume and music.
    static void OpenOutput();
    /// Game thread, after the output's last Render.
    static void CloseOutput();
    static bool OutputOpen();
    /// The output's thread: applies the waiting commands, then writes `frames` stereo frames
    /// (interleaved left, right, -1 .. 1) into `out`.
    static void Render(float* out, int frames);
};

}  // namespace host
