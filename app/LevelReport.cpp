/*
 * Follows one level at a time through GameC's events and appends a JSON line when it ends.
 * OnLevelLoaded records the starting values and subscribes to the stack's events, AfterFrame keeps
 * the stack size and recent brick positions up to date, and OnLevelEnd compares these with the
 * state at the end. Unhook drops the level's references and subscriptions at its end, at the next
 * load and on destruction. If there is no GameC at construction, nothing is subscribed and no
 * level is reported.
 */
#include "app/LevelReport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "game/control/Movement.h"
#include "game/flow/GameC.h"
#include "game/house/Finish.h"
#include "game/house/House.h"
#include "game/house/HouseBrick.h"
#include "game/save/SaveLoadSystem.h"
#include "game/stack/Brick.h"
#include "game/stack/ColumnBricks.h"
#include "game/stack/Inventory.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

namespace {

// A brick is adrift when it moved more than this many metres over the last this many seconds.
constexpr float DriftMetres = 0.25f;
constexpr float DriftSeconds = 0.5f;

/// Every behaviour of type T in the loaded level, inactive ones too.
template <class T>
std::vector<T*> InLevel(host::World& world) {
    std::vector<T*> found;
    host::Scene* level = world.LoadedScene(1);
    if (!level) return found;
    for (int i = 0; i < level->RootCount(); ++i)
        for (T* item : level->Root(i)->GetComponentsInChildren<T>(true)) found.push_back(item);
    return found;
}

/// The finish of the loaded level, or nullptr.
Finish* FindFinish(host::World& world) {
    host::Scene* level = world.LoadedScene(1);
    if (!level) return nullptr;
    for (int i = 0; i < level->RootCount(); ++i)
        if (auto* finish = level->Root(i)->GetComponentInChildren<Finish>()) return finish;
    return nullptr;
}

}  // namespace

LevelReport::LevelReport(host::World& world, const std::filesystem::path& file,
                         std::optional<double> botSkill)
    : _world(world), _file(file), _botSkill(botSkill) {
    if (!file.empty()) {
        // Cleared so that Fail doesn't add the reason of some earlier, unrelated error.
        errno = 0;
        _out.open(file, std::ios::app);
        if (!_out) Fail("cannot open the report " + file.string());
    }
    if (!GameC::Exists()) return;
    GameC& game = *GameC::Instance();
    // The handlers capture this, so the destructor needs the ids to remove them before the object
    // goes.
    _loadedId = game.OnLevelLoaded.Add([this](int level) { OnLevelLoaded(level); });
    _endId = game.OnLevelEnd.Add([this](bool win) { OnLevelEnd(win); });
}

LevelReport::~LevelReport() {
    Unhook();
    // GameC may already be gone by now, and its events with it.
    if (!GameC::Exists()) return;
    GameC::Instance()->OnLevelLoaded.Remove(_loadedId);
    GameC::Instance()->OnLevelEnd.Remove(_endId);
}

int LevelReport::FramesSinceLevelEnd() const {
    return _lastEndFrame < 0 ? -1 : _world.GetClock().frameCount - _lastEndFrame;
}

int LevelReport::FilledSavedSlots() {
    const auto& slots = *SLS::Data().Game.House.Value();
    // A false entry counts as filled: true, false, false gives 2.
    return static_cast<int>(std::count(slots.begin(), slots.end(), false));
}

void LevelReport::OnLevelLoaded(int level) {
    // A level can load without the previous one having ended; its handlers must go before
    // _inventory and the ids are overwritten.
    Unhook();
    _playing = true;
    _level = level;
    host::Scene* scene = _world.LoadedScene(1);
    _buildIndex = scene ? scene->buildIndex : -1;
    _startFrame = _world.GetClock().frameCount;
    _startTime = _world.GetClock().time;
    // Kept only to be compared at the level's end, where a changed value means the house was
    // completed.
    _minLevelOffset = SLS::Data().Game.MinLevelOffset.Value();
    _slotsBefore = FilledSavedSlots();
    _collected = _lost = _atFinish = 0;
    _wasDriven = false;
    std::vector<ColumnBricks*> columns = InLevel<ColumnBricks>(_world);
    _column = columns.empty() ? nullptr : columns.front();
    _levelBricks.clear();
    for (Brick* brick : InLevel<Brick>(_world)) _levelBricks.emplace_back(brick);
    _samples.clear();
    // _inventory is null after Unhook, so without a stack AfterFrame does nothing, yet the level's
    // end still writes a line.
    if (!Inventory::Exists()) return;
    _inventory = Inventory::Instance();
    // Adds one for each event, whatever the stack's size is.
    _addId = _inventory->OnAddBricks.Add([this] { ++_collected; });
    _subtractId = _inventory->OnSubtractBricks.Add([this] { ++_lost; });
}

void LevelReport::AfterFrame() {
    if (!_playing || !_inventory) return;
    auto* movement = _inventory->GetComponent<Movement>();
    bool driven = movement && movement->IsPlayerControll();
    // Control ends at the finish line, in the step the finish takes the stack.
    if (driven || !_wasDriven) _atFinish = _inventory->QuantityBricks();
    // Once set, this stays set for the level, so _atFinish holds its value whenever control is
    // off: with 12 bricks in the last driven frame, it stays 12 while the finish empties the
    // stack.
    _wasDriven = _wasDriven || driven;
    SampleBricks();
}

void LevelReport::SampleBricks() {
    float now = _world.GetClock().time;
    BrickSample sample{now, {}};
    // Refills a list from a dropped sample, whose capacity is already there, instead of allocating
    // one every frame.
    if (!_spare.empty()) {
        sample.positions = std::move(_spare.back());
        _spare.pop_back();
        sample.positions.clear();
    }
    sample.positions.reserve(_levelBricks.size());
    // A brick that is gone still gets an entry, so index i means the same brick in _levelBricks
    // and in every sample.
    for (const host::Ref<Brick>& brick : _levelBricks)
        sample.positions.push_back(brick ? brick->GetNode().Position() : host::Vec3(0.0f));
    _samples.push_back(std::move(sample));
    // Keep the newest sample that is at least the drift window old, and everything after it.
    while (_samples.size() > 1 && _samples[1].time <= now - DriftSeconds) {
        // At time 10.0, with samples from 9.4, 9.48 and 9.52, the first is dropped because 9.48 is
        // already old enough; 9.52 is not, so 9.48 stays in front.
        _spare.push_back(std::move(_samples.front().positions));
        _samples.pop_front();
    }
}

int LevelReport::BricksAdrift() const {
    if (_samples.empty()) return 0;
    // In a level shorter than the drift window this is simply its first sample, so drift is judged
    // over less time.
    const BrickSample& then = _samples.front();
    int adrift = 0;
    for (std::size_t i = 0; i < _levelBricks.size(); ++i) {
        const Brick* brick = _levelBricks[i].Get();
        // Carried, laid and thrown bricks all have isPickUp set; loose ones do not.
        if (!brick || brick->isPickUp || !brick->GetNode().ActiveInHierarchy()) continue;
        // Measures the straight distance between the two positions, so a brick that moved away and
        // came back doesn't count.
        if (glm::distance(brick->GetNode().Position(), then.positions[i]) > DriftMetres) ++adrift;
    }
    return adrift;
}

void LevelReport::OnLevelEnd(bool /*win*/) {
    // A further end event before the next load is ignored, which keeps it to one line and one
    // count per level.
    if (!_playing) return;
    _playing = false;
    ++_levelEnds;
    _lastEndFrame = _world.GetClock().frameCount;
    bool completed = SLS::Data().Game.MinLevelOffset.Value() != _minLevelOffset;
    int total = 0, filled = 0;
    // Without a finish or a current house, both slot counts stay 0.
    if (Finish* finish = FindFinish(_world); finish && finish->CurrentHouse()) {
        const auto& slots = finish->CurrentHouse()->Bricks();
        total = static_cast<int>(slots.size());
        filled = static_cast<int>(std::count_if(slots.begin(), slots.end(),
                                                [](const auto& slot) { return !slot->isEmpty; }));
    }
    // A completed house has its slots marked empty again for the next house.
    if (completed) filled = total;
    nlohmann::json line = {
        {"level", _level},
        {"build_index", _buildIndex},
        {"bricks_collected", _collected},
        {"bricks_lost", _lost},
        {"bricks_at_finish", _atFinish},
        {"slots_filled_before", _slotsBefore},
        {"slots_filled_after", filled},
        {"slots_total", total},
        {"house_completed", completed},
        {"game_seconds", _world.GetClock().time - _startTime},
        {"frames", _world.GetClock().frameCount - _startFrame},
        {"bricks_laid", _column ? _column->QuantityBricks() : 0},
        {"bricks_adrift", BricksAdrift()},
        {"bot_skill", _botSkill ? nlohmann::json(*_botSkill) : nlohmann::json()}};
    // Closed when no file was asked for or after a failure; the level end has been counted above
    // all the same.
    if (_out.is_open()) {
        errno = 0;
        // endl flushes, so the line leaves the stream's buffer now and a failed write shows in the
        // check below.
        _out << line.dump() << std::endl;
        if (!_out) Fail("cannot write the report " + _file.string());
    }
    // Must come last: the line above still reads _column, _levelBricks and _samples, which this
    // clears.
    Unhook();
}

void LevelReport::Fail(const std::string& what) {
    _failure = what + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    host::Log::Error(_failure);
    // With the stream closed, later level ends skip writing, so the first failure's message is
    // kept.
    _out.close();
}

void LevelReport::Unhook() {
    // Null when no level is hooked, which makes repeated calls harmless.
    if (_inventory) {
        _inventory->OnAddBricks.Remove(_addId);
        _inventory->OnSubtractBricks.Remove(_subtractId);
    }
    _inventory = nullptr;
    _column = nullptr;
    _levelBricks.clear();
    _samples.clear();
}
