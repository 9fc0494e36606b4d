#pragma once
// What a run does around the frames: the bot player, the level report, the stop after a number
// of level ends, and the pace of headless frames.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/LevelReport.h"
#include "app/Options.h"

class PlaySession {
public:
    /// Frames kept running after the last level end asked for, so its win panel is shown.
    static constexpr int FramesAfterLastLevel = 90;
    /// Without --frames, a run of N levels gives up after N times this many seconds of game
    /// time, whatever the frame time.
    static constexpr float MaxSecondsPerLevel = 180.0f;

    /// Call once the main scene is loaded.
    PlaySession(host::World& world, const Options& options);

    /// Runs before every frame: paces it, lets the bot act; false when the run should stop.
    bool BeforeFrame();
    /// Why the run failed (it gave up before its levels ended, or its report could not be
    /// written), already logged; empty while it has not.
    const std::string& Failure() const;
    /// 1 when the run failed, else 0.
    int ExitCode() const { return Failure().empty() ? 0 : 1; }

private:
    void Pace();
    void GiveUp(const std::string& why);

    host::World& _world;
    const Options& _options;
    std::optional<Autoplay> _bot;
    LevelReport _report;
    int _frames = 0;
    std::string _failure;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

/// A session when the options ask for one (autoplay, a level count or a report), else null.
std::unique_ptr<PlaySession> MakePlaySession(host::World& world, const Options& options);
