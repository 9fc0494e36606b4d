/*
 * Answers the static Time calls from the clock of the current world, looked up afresh on each
 * call, or from an idle clock when there is no world.
 */
#include "host/scene/Time.h"

#include "host/scene/World.h"

namespace host {
namespace {

// Without a world, setters write to the shared idle clock, and a world made later does not pick
// those values up.
Clock& CurrentClock() {
    static Clock idle;
    World* world = World::Current();
    return world ? world->GetClock() : idle;
}

}  // namespace

float Time::DeltaTime() {
    const Clock& c = CurrentClock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return CurrentClock().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return CurrentClock().fixedDeltaTime; }
double Time::TimeSinceStart() { return CurrentClock().time; }
double Time::UnscaledTime() { return CurrentClock().unscaledTime; }
float Time::TimeScale() { return CurrentClock().timeScale; }
// A negative scale becomes 0: scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { CurrentClock().timeScale = scale < 0.0f ? 0.0f : scale; }
int Time::FrameCount() { return CurrentClock().frameCount; }
int Time::TargetFrameRate() { return CurrentClock().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { CurrentClock().targetFrameRate = framesPerSecond; }

}  // namespace host
