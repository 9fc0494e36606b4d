#pragma once
// The clock of a world, and Time, the static view of the clock of the running world.

namespace host {

struct Clock {
    float deltaTime = 0.0f;          ///< scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  ///< real seconds of this frame
    float fixedDeltaTime = 0.02f;    ///< seconds of one physics step
    float time = 0.0f;               ///< scaled seconds since the world started
    float unscaledTime = 0.0f;
    float fixedTime = 0.0f;          ///< scaled seconds simulated by physics steps
    float timeScale = 1.0f;
    int frameCount = 0;
    int targetFrameRate = -1;        ///< requested frames per second, -1 for the platform default
    int maxStepsPerFrame = 8;        ///< physics steps one frame may run at most
    bool inFixedStep = false;
};

class Time {
public:
    /// Seconds of this frame, scaled; the physics step's length inside a physics step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeSinceStart();
    static float UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace host
