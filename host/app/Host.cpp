#include "host/app/Host.h"

#include "host/audio/Audio.h"
#include "host/content/SceneManager.h"
#include "host/core/Random.h"

namespace host {

Host::Host(HostOptions options) : _options(std::move(options)) {
    _prefs = _options.prefs.empty()
                 ? std::make_unique<Prefs>()
                 : std::make_unique<Prefs>(_options.prefs, _options.prefsWriterThread);
    Prefs::SetCurrent(_prefs.get());
    if (_options.seed) Random::Seed(*_options.seed);
    _world = std::make_unique<World>();
    _world->SetScreenSize(_options.screen);
    // A late start shows what hours of play do to the clock without playing them.
    Clock& clock = _world->GetClock();
    clock.time = clock.unscaledTime = clock.fixedTime = _options.clockStart;
    _world->GetSceneManager().SetContentRoot(_options.content);
}

Host::~Host() {
    _world.reset();
    _prefs->Flush();  // what the teardown set, and the wait for the last write
    _recorder.reset();
    _wav.reset();
    if (&Prefs::Current() == _prefs.get()) Prefs::SetCurrent(nullptr);
}

void Host::Start() {
    SceneManager& scenes = _world->GetSceneManager();
    scenes.LoadBuildList();
    Audio::LoadSounds(_options.content / "sounds" / "sounds.json");
    Audio::SetMusicEnabled(_options.music);
    if (!_options.audioOut.empty()) {
        _wav = std::make_unique<WavFile>(_options.audioOut);
        _recorder = std::make_unique<AudioRecorder>(
            [wav = _wav.get()](const float* stereo, int frames) { wav->Write(stereo, frames); });
    }
    scenes.LoadNow(0);
}

void Host::RunFrame() {
    RunFrame(_options.frameSeconds);
}

void Host::RunFrame(float seconds) {
    _world->RunFrame(seconds);
    // What the frame's hooks set reaches the disk as one write, between frames.
    _prefs->Commit();
    if (_recorder) _recorder->AfterFrame(seconds);
}

void Host::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

bool Host::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        RunFrame();
    }
    return done();
}

}  // namespace host
