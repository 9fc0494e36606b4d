#pragma once
// Tells the frames of steady play from the eventful ones, for the allocation figures of the
// benchmarks and tests.  Between two frames, SteadyFrames reads where the level stands: loading
// or not, how many bricks are carried, on their way into the column, in the column and in the
// house, and how many levels have ended.  A load frame is one in which the level is loading
// (from the request to the level's loaded notice) or a scene came or went; an event frame one
// in which a brick joined or left the stack, set off for the column, went into it or filled a
// slot of the house, or the level ended (the save, the report, the panel).  Every other frame
// is steady play, whatever effects of an earlier pickup or of the finish still play in it.
#include "host/scene/Object.h"

namespace host {
class Scene;
class World;
}  // namespace host
class GameC;

enum class FrameKind { Load, Event, Steady };

/// Where the level stands between two frames.
struct LevelMoment {
    const host::Scene* level = nullptr;
    bool loading = false;
    int carried = -1, layingOut = -1, column = -1, housed = -1;
    int levelEnds = 0;
};

class SteadyFrames {
public:
    /// Reads the world as it stands now.
    explicit SteadyFrames(host::World& world);
    ~SteadyFrames();
    SteadyFrames(const SteadyFrames&) = delete;
    SteadyFrames& operator=(const SteadyFrames&) = delete;

    /// What the frame played since the last call (or the construction) was; call after each.
    FrameKind AfterFrame();
    /// The level as the last call read it.
    const LevelMoment& Now() const { return _now; }

private:
    LevelMoment Read();
    void Unhook();

    host::World& _world;
    LevelMoment _now;
    int _levelEnds = 0;
    host::Ref<GameC> _game;  ///< the controller whose level ends are counted
    int _endId = -1;
};
