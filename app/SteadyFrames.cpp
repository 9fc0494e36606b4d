/*
 * Classifies a played frame by comparing two snapshots of the level, one from before it and one
 * from after. Read takes a snapshot and also keeps the level-end hook on whichever GameC exists at
 * the moment. AfterFrame keeps the new snapshot as the baseline of the next call, so a skipped
 * call folds several frames into one verdict.
 */
#include "app/SteadyFrames.h"

#include "game/flow/GameC.h"
#include "game/flow/LevelsController.h"
#include "game/house/HouseBrick.h"
#include "game/stack/Brick.h"
#include "game/stack/ColumnBricks.h"
#include "game/stack/Inventory.h"
#include "host/scene/World.h"

SteadyFrames::SteadyFrames(host::World& world) : _world(world) {
    _now = Read();
}

SteadyFrames::~SteadyFrames() {
    // The hooked lambda captures this, so it must come off the controller before the object goes.
    Unhook();
}

void SteadyFrames::Unhook() {
    if (GameC* game = _game.Get()) game->OnLevelEnd.Remove(_endId);
    _game.Reset();
}

FrameKind SteadyFrames::AfterFrame() {
    LevelMoment before = _now;
    _now = Read();
    const LevelMoment& after = _now;
    // Tested first, because a scene change also shifts the brick counts and would otherwise pass
    // for an event.
    if (before.loading || after.loading || before.level != after.level) return FrameKind::Load;
    if (before.carried != after.carried || before.layingOut != after.layingOut ||
        before.column != after.column || before.housed != after.housed ||
        before.levelEnds != after.levelEnds)
        return FrameKind::Event;
    return FrameKind::Steady;
}

LevelMoment SteadyFrames::Read() {
    // Level ends are counted from the controller's notice (hooked once it is there).
    GameC* game = GameC::Exists() ? GameC::Instance() : nullptr;
    // When the controller is replaced the hook moves to the new one, while _levelEnds runs on, so
    // the swap itself does not look like a level end.
    if (game != _game.Get()) {
        Unhook();
        if (game) {
            _game = game;
            _endId = game->OnLevelEnd.Add([this](bool) { ++_levelEnds; });
        }
    }
    LevelMoment moment;
    moment.levelEnds = _levelEnds;
    moment.level = _world.LoadedScene(1);
    moment.loading = LevelsController::Exists() && LevelsController::Instance()->IsLoading();
    if (Inventory::Exists()) {
        moment.carried = Inventory::Instance()->QuantityBricks();
        moment.layingOut = 0;
        for (const host::Ref<Brick>& brick : Inventory::Instance()->Bricks())
            moment.layingOut += brick && brick->isFinish ? 1 : 0;
    }
    // Without a level, column and housed stay at -1, distinct from the 0 of an empty level.
    if (!moment.level) return moment;
    moment.column = moment.housed = 0;
    for (int i = 0; i < moment.level->RootCount(); ++i) {
        const host::Node& root = *moment.level->Root(i);
        root.ForEachComponentInChildren<ColumnBricks>(
            [&](ColumnBricks& column) { moment.column += column.QuantityBricks(); }, true);
        root.ForEachComponentInChildren<HouseBrick>(
            [&](HouseBrick& slot) { moment.housed += slot.isEmpty ? 0 : 1; }, true);
    }
    return moment;
}
