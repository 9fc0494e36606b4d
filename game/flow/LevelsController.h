#pragma once
// Turns the game controller's level requests into loads by its level source, and owns the
// level-loading events.
#include "game/flow/ILevelProvider.h"
#include "game/flow/MonoSingleton.h"
#include "host/core/Event.h"

class LevelsController : public MonoSingleton<LevelsController> {
public:
    int levelOffset = 0;  ///< editor value, clamped to 0..LevelsCount-1 on edit; loading ignores it
    host::Event<> OnLevelLoadingStart;
    host::Event<> OnLevelLoaded;
    ILevelProvider* levelProvider = nullptr;

    /// The provider's level count, 0 without a provider.
    int LevelsCount() const;
    /// The provider is loading a level that is not in yet.
    bool IsLoading() const { return levelProvider && levelProvider->IsLoading(); }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnEdit() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("levelOffset", &LevelsController::levelOffset);
    }

private:
    void LoadLevel(int levelNumber);
    void Reload();
    void TriggerEvent();

    bool _subscribedToGame = false;
};
