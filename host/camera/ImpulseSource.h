#pragma once
// Camera shake.  An ImpulseSource on a node emits impulses; the ImpulseSystem of the world keeps
// the impulses that still shake and sums them into one offset for the camera to add to its pose.
// Each impulse shakes along its velocity: offset = velocity × amplitudeGain × sin(2π·f·t) ×
// (1 − t/duration)², t seconds of scaled time since it began.
#include <vector>

#include "host/math/Math.h"
#include "host/scene/Behaviour.h"
#include "host/scene/World.h"

namespace host {

struct Impulse {
    double startTime = 0.0;   ///< scaled seconds since the world started
    Vec3 velocity{0.0f};      ///< direction and strength, world units
    float duration = 0.2f;    ///< seconds
    float frequency = 15.0f;  ///< shakes per second
    Vec3 position{0.0f};      ///< where it was emitted

    /// Offset this impulse gives at `time`; zero outside its span.
    Vec3 OffsetAt(double time) const;
};

class ImpulseSystem : public WorldSystem {
public:
    explicit ImpulseSystem(World& world) : _world(world) {}

    void Add(const Impulse& impulse);
    /// Impulses that have not died out yet, oldest first.
    const std::vector<Impulse>& Active() const { return _active; }
    /// Impulses emitted since the world started.
    int GeneratedCount() const { return _generated; }
    /// Sum of the active impulses' offsets at `time`.
    Vec3 ShakeOffset(double time) const;
    /// Sum of the active impulses' offsets now.
    Vec3 ShakeOffset() const { return ShakeOffset(_world.GetClock().time); }
    /// Drops the impulses that have died out.
    void Update(float dt) override;

private:
    World& _world;
    std::vector<Impulse> _active;
    int _generated = 0;
};

class ImpulseSource : public Behaviour {
public:
    float amplitudeGain = 1.0f;  ///< scales the velocity
    float frequency = 15.0f;     ///< shakes per second
    float duration = 0.2f;       ///< seconds an impulse lasts

    /// Emits one impulse from this node that shakes along `velocity`.
    void GenerateImpulse(const Vec3& velocity);

    template <class B>
    static void Reflect(B& t) {
        t.Field("amplitudeGain", &ImpulseSource::amplitudeGain);
        t.Field("frequency", &ImpulseSource::frequency);
        t.Field("duration", &ImpulseSource::duration);
    }
};

}  // namespace host
