#pragma once
// The level report: one JSON object per line for every level that ends, saying how the level
// went (bricks gained, lost, carried to the finish and laid into the column, bricks left
// drifting, the house's slots before and after) and the skill of the bot that played it.
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/math/Math.h"

#include "host/scene/Object.h"

namespace host {
class World;
}
class Brick;
class ColumnBricks;
class Inventory;

class LevelReport {
public:
    /// Writes to `file` when it is not empty (a file that cannot be opened is a failure at
    /// once); counts level ends either way.  `botSkill` is the skill of the bot that plays,
    /// none when a person does (the report's "bot_skill" is then null).
    LevelReport(host::World& world, const std::filesystem::path& file,
                std::optional<double> botSkill = std::nullopt);
    ~LevelReport();
    LevelReport(const LevelReport&) = delete;
    LevelReport& operator=(const LevelReport&) = delete;

    /// Samples the stack; call after every frame.
    void AfterFrame();
    /// Levels that have ended so far.
    int LevelEnds() const { return _levelEnds; }
    /// Frames since the last level end, or -1 before the first.
    int FramesSinceLevelEnd() const;
    /// Why the report file could not be opened or written (logged), or empty.
    const std::string& Failure() const { return _failure; }

private:
    void OnLevelLoaded(int level);
    void OnLevelEnd(bool win);
    void Unhook();
    void Fail(const std::string& what);
    static int FilledSavedSlots();
    /// Keeps where the level's bricks are, for as far back as the drift is judged.
    void SampleBricks();
    /// Loose bricks that moved more than the drift distance over the drift window.
    int BricksAdrift() const;

    struct BrickSample {
        float time;
        std::vector<host::Vec3> positions;  ///< in the order of _levelBricks
    };

    host::World& _world;
    std::filesystem::path _file;
    std::ofstream _out;
    std::string _failure;
    std::optional<double> _botSkill;
    int _loadedId = -1;
    int _endId = -1;
    int _levelEnds = 0;
    int _lastEndFrame = -1;

    // The level being played.
    bool _playing = false;
    int _level = 0;
    int _buildIndex = -1;
    int _startFrame = 0;
    double _startTime = 0.0;
    int _minLevelOffset = 0;
    int _slotsBefore = 0;
    int _collected = 0;
    int _lost = 0;
    int _atFinish = 0;
    bool _wasDriven = false;
    host::Ref<Inventory> _inventory;
    host::Ref<ColumnBricks> _column;
    std::vector<host::Ref<Brick>> _levelBricks;
    std::deque<BrickSample> _samples;             ///< oldest first
    std::vector<std::vector<host::Vec3>> _spare;  ///< lists of dropped samples, to fill again
    int _addId = -1;
    int _subtractId = -1;
};
