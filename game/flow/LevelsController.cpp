/*
 * Sits between GameC and the ILevelProvider on its own node. A request raises OnLevelLoadingStart
 * before it reaches the provider, and the provider's loaded event is passed on as OnLevelLoaded.
 * Without a provider the start event is still raised but nothing loads.
 */
#include "game/flow/LevelsController.h"

#include <algorithm>

#include "game/flow/GameC.h"
#include "game/save/SaveLoadSystem.h"
#include "game/support/Saturating.h"

HOST_COMPONENT(LevelsController, "LevelsController")

int LevelsController::LevelsCount() const {
    return levelProvider ? levelProvider->LevelsCount() : 0;
}

void LevelsController::OnCreate() {
    MonoSingleton::OnCreate();
    levelProvider = GetComponent<ILevelProvider>();
    if (!levelProvider) {
        host::Log::Warning("Провайдер не выбран! Так это не работает", &GetNode());
        return;
    }
    levelProvider->OnLevelLoaded().Add(this, &LevelsController::TriggerEvent);
}

void LevelsController::OnStart() {
    if (GameC* game = GameC::Instance()) {
        game->OnLevelStartLoading.Add(this, &LevelsController::LoadLevel);
        _subscribedToGame = true;
    }
}

void LevelsController::OnDestroy() {
    // The raw pointer does not notice the provider's destruction, so it is compared with what the
    // node still holds before it is used.
    if (levelProvider && GetComponent<ILevelProvider>() == levelProvider)
        levelProvider->OnLevelLoaded().Remove(this, &LevelsController::TriggerEvent);
    if (_subscribedToGame && GameC::Exists())
        GameC::Instance()->OnLevelStartLoading.Remove(this, &LevelsController::LoadLevel);
}

void LevelsController::OnEdit() {
    if (!levelProvider) levelProvider = GetComponent<ILevelProvider>();
    // With 10 levels an offset of 12 becomes 9; with no levels the inner minimum gives -1 and the
    // outer maximum brings it back to 0.
    levelOffset = std::max(0, std::min(levelOffset, LevelsCount() - 1));
}

// The counter sent with the event is ignored; the number comes from the saved data, so
// MinLevelOffset 2 and CurrentLevel 3 load level 5.
void LevelsController::LoadLevel(int) {
    OnLevelLoadingStart.Raise();
    GameData& game = SLS::Data().Game;
    int number = SaturatingAdd(game.MinLevelOffset.Value(), game.CurrentLevel.Value());
    if (levelProvider) levelProvider->LoadLevel(number);
}

void LevelsController::Reload() {
    OnLevelLoadingStart.Raise();
    if (levelProvider) levelProvider->Reload();
}

void LevelsController::TriggerEvent() {
    OnLevelLoaded.Raise();
}
