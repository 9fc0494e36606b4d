#pragma once
// The clock of a world, and Time, the static view of the clock of the running world.
// Times since the start are kept in double precision, so that a frame's length adds exactly
// enough even after hours of play (a float has only a millisecond of resolution at 3 hours).

namespace host {

struct Clock {
    float deltaTime = 0.0f;          ///< scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  ///< real seconds of this frame
    float fixedDeltaTime = 0.02f;    ///< seconds of one physics step
    double time = 0.0;               ///< scaled seconds since the world started
    double unscaledTime = 0.0;       ///< real seconds since the world started
    double fixedTime = 0.0;          ///< scaled seconds simulated by physics steps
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
    /// Scaled seconds since the world started.
    static double TimeSinceStart();
    /// Real seconds since the world started.
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace host
