/*
 * Picks which candidate house is shown when the level starts, and turns the outcome of the
 * building sequence into saved progress. The saved house index selects one of the child houses.
 * Once the bricks have landed, RecordProgress snapshots the fill count, then either completes the
 * house and moves the level range on, or advances one level and stores the slots. The level end is
 * announced separately through the game controller, after the progress has been written.
 */
#include "game/house/Finish.h"

#include <string>

#include "game/flow/GameC.h"
#include "game/flow/LevelsController.h"
#include "game/house/House.h"
#include "game/house/HouseBrick.h"
#include "game/save/SaveLoadSystem.h"
#include "game/stack/Brick.h"
#include "game/support/Saturating.h"
#include "host/content/Registry.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"

HOST_COMPONENT(Finish, "Finish")

void Finish::OnStart() {
    // Must come first: ChooseHouse indexes the list that this fills.
    FindHouses();
    ChooseHouse();
    // The stack is listed as the runner crosses the line, in a frame of play: its room is made
    // now, for as many bricks as the level holds.
    std::size_t bricks = 0;
    if (const host::Scene* scene = GetNode().GetScene())
        for (int i = 0; i < scene->RootCount(); ++i)
            scene->Root(i)->ForEachComponentInChildren<Brick>([&bricks](Brick&) { ++bricks; },
                                                              true);
    _crossed.reserve(bricks);
}

House* Finish::CurrentHouse() const {
    int index = SLS::Data().Game.CurrentHouse.Value();
    if (index < 0 || index >= static_cast<int>(_houses.size())) return nullptr;
    return _houses[static_cast<std::size_t>(index)].Get();
}

// Indices count only children that have a House: with children lamp, A, B, index 1 is B. The list
// is appended to and not cleared, so a second call would enter each house twice.
void Finish::FindHouses() {
    host::Node& node = GetNode();
    for (int i = 0; i < node.ChildCount(); ++i)
        if (auto* house = node.Child(i)->GetComponent<House>()) _houses.push_back(house);
}

void Finish::ChooseHouse() {
    for (const host::Ref<House>& house : _houses) house->GetNode().SetActive(false);
    int index = SLS::Data().Game.CurrentHouse.Value();
    if (index < 0 || index >= static_cast<int>(_houses.size())) {
        // Resets only the level range. The saved index is not written here, so the error below
        // reports the value that failed.
        ResetCurrentHouse();
        host::Log::Error("The finish has no house " + std::to_string(index) + " (it has " +
                             std::to_string(_houses.size()) +
                             "); no house is shown and the level still ends as won",
                         &GetNode());
        return;
    }
    CurrentHouse()->GetNode().SetActive(true);
}

// The stored flag is true for an empty slot, not for a filled one.
void Finish::SaveHouse() {
    std::vector<bool>& saved = *SLS::Data().Game.House.Value();
    saved.clear();
    if (House* house = CurrentHouse())
        for (const host::Ref<HouseBrick>& slot : house->Bricks()) saved.push_back(slot->isEmpty);
}

void Finish::ResetHouse() {
    SLS::Data().Game.House.Value()->clear();
}

void Finish::DeletePreviousHouse() {
    if (House* house = CurrentHouse())
        for (const host::Ref<HouseBrick>& slot : house->Bricks()) slot->isEmpty = true;
}

// With 10 levels, range 0 to 4 becomes 4 to 8; the next step gives 8 to 12, and 12 > 10 sends it
// back to 0 to 4. Without a controller the count is 0, so the range returns to the first block.
void Finish::SelectNextHouse() {
    GameData& game = SLS::Data().Game;
    game.MinLevelOffset.SetValue(SaturatingAdd(game.MinLevelOffset.Value(), LevelsPerHouse));
    game.MaxLevelOffset.SetValue(SaturatingAdd(game.MaxLevelOffset.Value(), LevelsPerHouse));
    LevelsController* levels = LevelsController::Instance();
    int levelsCount = levels ? levels->LevelsCount() : 0;
    if (game.MaxLevelOffset.Value() > levelsCount) ResetCurrentHouse();
    ResetCurrentLevel();
}

void Finish::ResetCurrentHouse() {
    GameData& game = SLS::Data().Game;
    game.MinLevelOffset.SetValue(0);
    game.MaxLevelOffset.SetValue(LevelsPerHouse);
}

void Finish::ResetCurrentLevel() {
    SLS::Data().Game.CurrentLevel.SetValue(0);
}

void Finish::LevelEnd() {
    if (GameC* game = GameC::Instance()) game->LevelEnd(true);
}

// The counter runs 0 to 3 within a block: 3 becomes 4, which wraps to 0.
void Finish::AdvanceLevel() {
    GameData& game = SLS::Data().Game;
    game.CurrentLevel.SetValue(SaturatingAdd(game.CurrentLevel.Value(), 1));
    if (game.CurrentLevel.Value() >= LevelsPerHouse) ResetCurrentLevel();
}

void Finish::RecordProgress() {
    House* house = CurrentHouse();
    // Counted before the branches below, because completing a house marks its slots empty again.
    _endProgress = {};
    if (house) {
        _endProgress.total = static_cast<int>(house->Bricks().size());
        for (const host::Ref<HouseBrick>& slot : house->Bricks())
            _endProgress.filled += slot && !slot->isEmpty;
    }
    if (!house) {
        // Nothing can be built here: the block still goes on, the saved slots stay as they are.
        AdvanceLevel();
    } else if (house->CheckWin()) {
        house->InstallationRoof();
        DeletePreviousHouse();
        SelectNextHouse();
        ResetHouse();
    } else {
        AdvanceLevel();
        SaveHouse();
    }
    // The slot list was changed in place after the setters above wrote the document: write
    // it again, so that what is on disk is what the player saw.
    SLS::Save();
}
