/*
 * An emitter stamps each impulse with the world clock and hands it to the world's ImpulseSystem,
 * which sums offsets on request and discards spent impulses in its update.
 */
#include "host/camera/ImpulseSource.h"

#include <algorithm>
#include <cmath>

#include "host/content/Registry.h"

HOST_COMPONENT(host::ImpulseSource, "ImpulseSource")

namespace host {

Vec3 Impulse::OffsetAt(double time) const {
    auto t = static_cast<float>(time - startTime);
    // This test also keeps a zero duration away from the division below.
    if (t < 0.0f || t >= duration) return Vec3(0.0f);
    float fade = 1.0f - t / duration;
    // With duration 0.2, frequency 15 and t 0.05, the sine is at three quarters of a turn (-1) and
    // fade is 0.75, giving -0.5625 × velocity.
    return velocity * std::sin(2.0f * Math::Pi * frequency * t) * fade * fade;
}

void ImpulseSystem::Add(const Impulse& impulse) {
    _active.push_back(impulse);
    ++_generated;
}

Vec3 ImpulseSystem::ShakeOffset(double time) const {
    Vec3 sum(0.0f);
    for (const Impulse& impulse : _active) sum += impulse.OffsetAt(time);
    return sum;
}

void ImpulseSystem::Update(float /*dt*/) {
    const double now = _world.GetClock().time;
    std::erase_if(_active, [now](const Impulse& i) { return now - i.startTime >= i.duration; });
}

void ImpulseSource::GenerateImpulse(const Vec3& velocity) {
    Impulse impulse;
    impulse.startTime = GetWorld().GetClock().time;
    impulse.velocity = velocity * amplitudeGain;
    impulse.duration = duration;
    impulse.frequency = frequency;
    impulse.position = GetNode().Position();
    GetWorld().System<ImpulseSystem>().Add(impulse);
}

}  // namespace host
