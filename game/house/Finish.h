#pragma once
// The finish line of a level.  Its direct children are the candidate houses; it shows the one
// being built, keeps that house's progress in the saved document and decides which block of
// four levels belongs to it.  When the runner crosses it, the carried bricks fly into the
// house's empty slots and the level ends as won.
#include <vector>

#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

namespace host {
class Collider;
}  // namespace host

class Brick;
class House;
class HouseBrick;
class Inventory;

/// How far a house is built: slots filled, of all its slots.
struct HouseProgress {
    int filled = 0;
    int total = 0;
};

class Finish : public host::Behaviour {
public:
    /// Levels in the block of one house.
    static constexpr int LevelsPerHouse = 4;

    /// The house at the saved index, or nullptr when the finish has no such child.
    House* CurrentHouse() const;

    void FindHouses();
    /// Shows only the current house (resetting the level range when the index is out of range).
    void ChooseHouse();
    /// Writes the current house's slot flags, in slot order, into the saved slot list.
    void SaveHouse();
    void ResetHouse();
    /// Marks every slot of the current house empty, in memory only.
    void DeletePreviousHouse();
    /// Moves to the next block of levels, back to the first when the next one is not complete.
    void SelectNextHouse();
    void ResetCurrentHouse();
    void ResetCurrentLevel();
    /// Ends the level as won.
    void LevelEnd();
    /// The current house's progress as the level ended (a completed house counts full, though
    /// the next block starts it over); empty before the end or without a house.
    HouseProgress EndProgress() const { return _endProgress; }
    /// Whether the runner has crossed the line in this level (the building sequence runs or ran).
    bool BuildStarted() const { return _buildStarted; }

    void OnStart() override;
    void OnTriggerEnter(host::Collider& other) override;

private:
    /// The whole finish: the flight of the stack into the house, the progress, the level end.
    host::Routine StartBuild(host::Ref<Inventory> inventory);
    /// Flies the bricks met at the line into the house, one after the other.
    host::Routine BuildHouse();
    host::Routine MoveBrick(host::Ref<HouseBrick> houseBrick, host::Ref<Brick> brick);
    void DisappearanceBrick(Brick& brick);
    /// Completes the house or advances within its block, then writes the document at once.
    void RecordProgress();
    /// The next level of the block, back to its first after the last.
    void AdvanceLevel();

    std::vector<host::Ref<House>> _houses;
    /// The stack as it crossed the line; room for every brick of the level is made at load.
    std::vector<host::Ref<Brick>> _crossed;
    /// The runner has crossed the line in this level; a second crossing builds nothing.
    bool _buildStarted = false;
    HouseProgress _endProgress;
};
