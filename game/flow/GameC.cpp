/*
 * Drives the level cycle through events and loads no scene itself. A request goes out as
 * OnLevelStartLoading, and the loaded event of LevelsController comes back to be raised again with
 * the saved counter. NextLevel moves that counter before it requests, while a restart leaves it
 * alone.
 */
#include "game/flow/GameC.h"

#include "game/flow/LevelsController.h"
#include "game/save/SaveLoadSystem.h"
#include "game/services/AnalyticsHelper.h"
#include "game/support/CoroutineTemplate.h"
#include "game/support/Saturating.h"
#include "host/core/Log.h"
#include "host/scene/Time.h"

HOST_COMPONENT(GameC, "GameC")

void GameC::OnStart() {
    if (LevelsController* levels = LevelsController::Instance())
        levels->OnLevelLoaded.Add(this, &GameC::InvokeOnLevelLoaded);
    host::Time::SetTargetFrameRate(60);
    OnInitComplite.Add([] { AnalyticsHelper::Init(); });
    // LevelsController and QAConsole subscribe in their own OnStart, so raising the first events
    // right here could miss them.
    CoroutineTemplate::DoAfterNextFrameCoroutine(*this, [this] { FinishStartUp(); });
}

void GameC::OnDestroy() {
    // Exists is asked first because Instance logs when there is no live instance.
    if (LevelsController::Exists())
        LevelsController::Instance()->OnLevelLoaded.Remove(this, &GameC::InvokeOnLevelLoaded);
}

void GameC::FinishStartUp() {
    OnInitComplite.Raise();
    LoadLevel();
}

bool GameC::AcceptsLevelRequest() const {
    if (!LevelsController::Exists() || !LevelsController::Instance()->IsLoading()) return true;
    host::Log::Warning("A level is still loading: the request for another load is ignored",
                       &GetNode());
    return false;
}

void GameC::LoadLevel() {
    if (!AcceptsLevelRequest()) return;
    // The save is requested before the start is reported; LevelEnd later waits for storage before
    // it reports the result.
    SLS::Save();
    int level = SLS::Data().Game.Level.Value();
    AnalyticsHelper::StartLevel();
    OnLevelStartLoading.Raise(level);
}

void GameC::LevelEnd(bool playerWin) {
    // A level end is reported only once the level's start (its counter) is on disk.
    SLS::WaitUntilStored();
    if (playerWin)
        AnalyticsHelper::CompleteLevel();
    else
        AnalyticsHelper::FailLevel();
    OnLevelEnd.Raise(playerWin);
}

void GameC::NextLevel() {
    // Checked here as well as in LoadLevel, since a refusal there would come after the counter had
    // advanced and a level would be skipped.
    if (!AcceptsLevelRequest()) return;
    UnloadLevel(true);
    LoadLevel();
}

void GameC::RestartLevel() {
    LoadLevel();
}

void GameC::InvokeOnLevelLoaded() {
    OnLevelLoaded.Raise(SLS::Data().Game.Level.Value());
}

void GameC::UnloadLevel(bool nextLvl) {
    if (!nextLvl) return;
    StoredValue<int>& level = SLS::Data().Game.Level;
    level.SetValue(SaturatingAdd(level.Value(), 1));
}
