/*
 * Keeps the game's wishes about sound (volume, music, duck) on the game thread and passes them as
 * commands through a queue to the mixer, which Render drives on the output's side. The wishes are
 * stored even while no output is open, when Send discards commands, and OpenOutput replays them to
 * a freshly reset mixer. Music has two states, asked for and started, and StartMusicIfDue turns
 * the first into the second as soon as the conditions allow.
 */
#include "host/audio/Audio.h"

#include <set>
#include <stdexcept>
#include <string>

#include "host/audio/SpscQueue.h"
#include "host/core/Log.h"
#include "host/math/Math.h"

namespace host {
namespace {

// Only Play and PlayMusic carry a clip, and Render dereferences it unchecked, so a sender must
// have found the clip first. The pointer leads into the sound bank, which therefore has to stay
// unchanged until the command is popped.
struct Command {
    enum class Kind : unsigned char { Reset, Play, PlayMusic, StopMusic, Duck, Master };
    Kind kind = Kind::Reset;
    const SoundClip* clip = nullptr;
    VoiceParams params;
    float value = 0.0f;
    float seconds = 0.0f;
};

Command Make(Command::Kind kind, const SoundClip* clip = nullptr, float value = 0.0f,
             float seconds = 0.0f) {
    Command command;
    command.kind = kind;
    command.clip = clip;
    command.value = value;
    command.seconds = seconds;
    return command;
}

// The consumer's side: touched only by the open output.
Mixer& TheMixer() {
    static Mixer mixer;
    return mixer;
}

SpscQueue<Command, 512>& Queue() {
    static SpscQueue<Command, 512> queue;
    return queue;
}

// The game thread's side.
struct GameSide {
    SoundBank bank;
    std::filesystem::path loaded;
    bool open = false;
    float master = 1.0f;
    bool suspended = false;
    bool musicEnabled = true;
    std::string music;  ///< asked for; empty: none
    float musicVolume = 1.0f;
    bool musicStarted = false;  ///< the mixer was told to play it
    bool ducked = false;
    float duckLevel = 1.0f;
    std::set<std::string, std::less<>> warned;
};

GameSide& Game() {
    static GameSide side;
    return side;
}

bool Audible() {
    return Game().open && Game().master > 0.0f;
}

void Send(const Command& command) {
    if (Game().open) Queue().Push(command);
}

// Suspension sends 0 but leaves the stored master alone, so resuming brings back the old volume,
// and a volume set meanwhile takes effect only then.
void SendMaster() {
    GameSide& game = Game();
    Send(Make(Command::Kind::Master, nullptr, game.suspended ? 0.0f : game.master));
}

/// Starts the asked-for music in the mixer if it may sound and is not sounding yet.
void StartMusicIfDue(float fadeSeconds) {
    GameSide& game = Game();
    // Returning early leaves musicStarted false, so a later call from the volume, the music switch
    // or OpenOutput tries again with the same stored track.
    if (game.musicStarted || game.music.empty() || !game.musicEnabled || !Audible()) return;
    const SoundClip* clip = game.bank.Find(game.music);
    if (!clip) return;
    Send(Make(Command::Kind::PlayMusic, clip, game.musicVolume, fadeSeconds));
    game.musicStarted = true;
}

bool KnownOrWarned(std::string_view sound) {
    GameSide& game = Game();
    // With no description loaded every name is unknown, so the warning is skipped; otherwise
    // insert reports true only for a name's first miss, which limits it to one line per name.
    if (game.bank.Knows(sound) || game.loaded.empty()) return game.bank.Knows(sound);
    if (game.warned.insert(std::string(sound)).second)
        Log::Warning("Audio: no sound named '" + std::string(sound) + "' in " +
                     game.loaded.string());
    return false;
}

}  // namespace

void Audio::LoadSounds(const std::filesystem::path& description) {
    GameSide& game = Game();
    // Clearing the bank would invalidate clip pointers held by an open output. Asking for the
    // description already loaded is a no-op; since the path is stored only after a successful
    // load, a failed one can be tried again.
    if (game.open || description == game.loaded) return;
    game.bank.Clear();
    game.loaded.clear();
    game.warned.clear();
    game.musicStarted = false;
    std::error_code error;
    if (!std::filesystem::exists(description, error)) return;
    try {
        game.bank.Load(description);
        game.loaded = description;
    } catch (const std::runtime_error& error) {
        // Drops whatever was read before the error, so no half-loaded bank remains.
        game.bank.Clear();
        Log::Error(std::string("Audio: ") + error.what() + "; the game runs silent");
    }
}

void Audio::PrepareSounds() {
    try {
        Game().bank.Prepare();
    } catch (const std::runtime_error& error) {
        Log::Error(std::string("Audio: ") + error.what());
    }
}

const SoundBank& Audio::Sounds() {
    return Game().bank;
}

void Audio::SetMasterVolume(float volume) {
    GameSide& game = Game();
    game.master = Math::Clamp01(volume);
    SendMaster();
    // Matters when music was asked for at volume 0. Music already started keeps running in the
    // mixer while muted, so it is not started a second time here.
    StartMusicIfDue(0.5f);
}

float Audio::MasterVolume() {
    return Game().master;
}

void Audio::SetMusicEnabled(bool enabled) {
    GameSide& game = Game();
    game.musicEnabled = enabled;
    // Only musicStarted is cleared; the track's name stays, so enabling music again starts it.
    if (!enabled && game.musicStarted) {
        Send(Make(Command::Kind::StopMusic, nullptr, 0.0f, 0.1f));
        game.musicStarted = false;
    }
    StartMusicIfDue(0.5f);
}

void Audio::SetSuspended(bool suspended) {
    Game().suspended = suspended;
    SendMaster();
}

void Audio::Play(std::string_view sound, const VoiceParams& params) {
    if (!KnownOrWarned(sound) || !Audible()) return;
    if (const SoundClip* clip = Game().bank.Find(sound)) {
        Command command = Make(Command::Kind::Play, clip);
        command.params = params;
        Send(command);
    }
}

void Audio::PlayMusic(std::string_view sound, float volume, float fadeSeconds) {
    GameSide& game = Game();
    if (!KnownOrWarned(sound)) return;
    bool same = game.music == sound;
    game.music = std::string(sound);
    game.musicVolume = Math::Clamp01(volume);
    // A new track counts as not started, so StartMusicIfDue sends it and the mixer cross-fades
    // from the old one.
    if (!same) game.musicStarted = false;
    if (game.musicStarted) {  // the same track again: only its volume changes
        Send(Make(Command::Kind::PlayMusic, game.bank.Find(sound), game.musicVolume, fadeSeconds));
        return;
    }
    StartMusicIfDue(fadeSeconds);
}

void Audio::StopMusic(float fadeSeconds) {
    GameSide& game = Game();
    if (game.musicStarted) Send(Make(Command::Kind::StopMusic, nullptr, 0.0f, fadeSeconds));
    game.music.clear();
    game.musicStarted = false;
}

void Audio::DuckMusic(bool ducked, float level, float seconds) {
    GameSide& game = Game();
    game.ducked = ducked;
    // Stored even without an output, because OpenOutput sends the level again.
    game.duckLevel = ducked ? Math::Clamp01(level) : 1.0f;
    Send(Make(Command::Kind::Duck, nullptr, game.duckLevel, seconds));
}

void Audio::OpenOutput() {
    GameSide& game = Game();
    if (game.open) return;
    PrepareSounds();
    // Must come before the sends, which are dropped while closed, and after PrepareSounds, so that
    // the clips exist before commands point at them. Reset goes first because it would wipe the
    // duck and the music if it followed them.
    game.open = true;
    game.musicStarted = false;
    Send(Make(Command::Kind::Reset));
    SendMaster();
    Send(Make(Command::Kind::Duck, nullptr, game.duckLevel));
    StartMusicIfDue(0.5f);
}

void Audio::CloseOutput() {
    GameSide& game = Game();
    // The track, volume and duck level stay stored for the next OpenOutput; only the started flag
    // goes, as the next output begins with an empty mixer.
    game.open = false;
    game.musicStarted = false;
}

bool Audio::OutputOpen() {
    return Game().open;
}

void Audio::Render(float* out, int frames) {
    Mixer& mixer = TheMixer();
    // Empties the queue before mixing, so commands take effect at the start of this buffer, in the
    // order they were sent.
    for (Command command; Queue().Pop(command);) {
        switch (command.kind) {
            case Command::Kind::Reset:
                mixer.Reset();
                break;
            case Command::Kind::Play:
                mixer.Play(*command.clip, command.params);
                break;
            case Command::Kind::PlayMusic:
                mixer.PlayMusic(*command.clip, command.value, command.seconds);
                break;
            case Command::Kind::StopMusic:
                mixer.StopMusic(command.seconds);
                break;
            case Command::Kind::Duck:
                mixer.SetMusicDuck(command.value, command.seconds);
                break;
            case Command::Kind::Master:
                mixer.SetMasterVolume(command.value);
                break;
        }
    }
    mixer.Mix(out, frames);
}

}  // namespace host
