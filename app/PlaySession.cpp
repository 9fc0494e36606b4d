/*
 * Steers a run from between its frames: the driving loop calls BeforeFrame ahead of each frame and
 * stops once it answers false. A call first lets the report take in the frame just played, then
 * tests the stop conditions, then waits if a pace is set and lets the bot act. The world and the
 * options are held by reference, so both must outlive the session.
 */
#include "app/PlaySession.h"

#include <string>
#include <thread>

#include "host/core/Log.h"
#include "host/scene/World.h"

PlaySession::PlaySession(host::World& world, const Options& options)
    : _world(world),
      _options(options),
      _report(
          world, options.report,
          options.autoplay ? std::optional<double>(options.botSkill.value_or(1.0)) : std::nullopt) {
    if (options.autoplay)
        _bot.emplace(world, BotSkill(static_cast<float>(options.botSkill.value_or(1.0)),
                                     options.host.seed.value_or(0)));
}

bool PlaySession::BeforeFrame() {
    _report.AfterFrame();  // what the previous frame did
    if (!Failure().empty()) return false;
    // Counts the frames already let through: with --frames 3 the fourth call answers false.
    if (_options.frames && _frames >= *_options.frames) return false;
    if (_options.levels && _report.LevelEnds() >= *_options.levels &&
        _report.FramesSinceLevelEnd() >= FramesAfterLastLevel)
        return false;
    // With --levels 2 the budget is 2 * 180 = 360 s of game time; an explicit --frames takes the
    // place of this limit.
    float budget = static_cast<float>(_options.levels.value_or(0)) * MaxSecondsPerLevel;
    if (_options.levels && !_options.frames && _world.GetClock().time >= budget) {
        GiveUp("Stopped after " + std::to_string(_frames) +
               " frames: " + std::to_string(_report.LevelEnds()) + " of " +
               std::to_string(*_options.levels) + " levels ended within " +
               std::to_string(static_cast<int>(budget)) + " s of game time");
        return false;
    }
    if (_options.speed > 0.0f) Pace();
    // After the last level asked for, the bot keeps its hands off: the win panel stays up.
    bool lastLevelEnded = _options.levels && _report.LevelEnds() >= *_options.levels;
    if (_bot && !lastLevelEnded) _bot->BeforeFrame();
    ++_frames;
    return true;
}

const std::string& PlaySession::Failure() const {
    // The session's own reason hides one from the report.
    return _failure.empty() ? _report.Failure() : _failure;
}

void PlaySession::GiveUp(const std::string& why) {
    host::Log::Error(why);
    _failure = why;
}

void PlaySession::Pace() {
    // Frame n is due when n frames of game time, sped up `speed` times, have passed.
    float frameSeconds = _options.host.frameSeconds / _options.speed;
    // Due times count from _start, not from the previous frame, so a late frame is caught up
    // instead of delaying all later ones. With 0.02 s frames at speed 2, frame 100 is due 1 s
    // after the start.
    auto due =
        _start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(static_cast<double>(frameSeconds) * _frames));
    std::this_thread::sleep_until(due);
}

std::unique_ptr<PlaySession> MakePlaySession(host::World& world, const Options& options) {
    if (!options.autoplay && !options.levels && options.report.empty()) return nullptr;
    return std::make_unique<PlaySession>(world, options);
}
