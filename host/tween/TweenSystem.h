#pragma once
// Advances every playing tween once per frame, with scaled time, after the behaviours' OnUpdate.
// A tween advances from the frame after the one in which it was made; one whose target was
// destroyed is dropped without calling its completion callback.
#include <memory>
#include <vector>

#include "host/scene/World.h"
#include "host/tween/TweenCore.h"

namespace host {

class TweenSystem : public WorldSystem {
public:
    explicit TweenSystem(World& world) : _world(world) {}

    /// Starts playing a tween (the factories of Tweens call this).
    void Add(std::shared_ptr<TweenCore> tween);
    void Update(float dt) override;
    /// Kills every tween that animates `target`.
    void KillTarget(const Object& target);
    /// Tweens playing on their own (not counting those inside sequences).
    int ActiveCount() const;

private:
    bool Finished(const TweenCore& tween) const;

    World& _world;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
};

}  // namespace host
