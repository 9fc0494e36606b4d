#include "host/app/Host.h"

#include "host/content/SceneManager.h"
#include "host/core/Random.h"

namespace host {

Host::Host(HostOptions options) : _options(std::move(options)) {
    _prefs = _options.prefs.empty() ? std::make_unique<Prefs>()
                                    : std::make_unique<Prefs>(_options.prefs);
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
    if (&Prefs::Current() == _prefs.get()) Prefs::SetCurrent(nullptr);
}

void Host::Start() {
    SceneManager& scenes = _world->GetSceneManager();
    scenes.LoadBuildList();
    scenes.LoadNow(0);
}

void Host::RunFrame() {
    _world->RunFrame(_options.frameSeconds);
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
