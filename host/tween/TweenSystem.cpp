#include "host/tween/TweenSystem.h"

#include <algorithm>

namespace host {

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    tween->createdFrame = _world.GetClock().frameCount;
    _tweens.push_back(std::move(tween));
}

bool TweenSystem::Finished(const TweenCore& tween) const {
    return tween.killed || tween.complete || tween.nested || tween.TargetGone();
}

void TweenSystem::Update(float dt) {
    const int frame = _world.GetClock().frameCount;
    // By index: completion callbacks may start new tweens, which wait for the next frame.  A
    // plain pointer is enough: nothing takes a tween off the list before the pass ends.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        TweenCore* tween = _tweens[i].get();
        if (tween->createdFrame == frame || Finished(*tween)) continue;
        tween->elapsed += dt;
        tween->GoTo(tween->elapsed);
    }
    std::erase_if(_tweens, [this](const auto& tween) { return Finished(*tween); });
}

void TweenSystem::KillTarget(const Object& target) {
    for (auto& tween : _tweens) tween->KillTarget(target);
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [this](const auto& t) { return !Finished(*t); }));
}

}  // namespace host
