#pragma once
// The game controller: starts the game, asks for the level of the saved state, announces when
// it is in, ends it with a win or a loss, and goes on to the next level or restarts.  A level
// request while a level is still loading is ignored with a warning, so that two loads never
// run over each other.
#include "game/flow/MonoSingleton.h"
#include "host/core/Event.h"

class GameC : public MonoSingleton<GameC> {
public:
    host::Event<> OnInitComplite;          ///< start-up is over (raised once per run)
    host::Event<int> OnLevelStartLoading;  ///< the level counter; a level is about to load
    host::Event<int> OnLevelLoaded;        ///< the level counter; the level scene is in
    host::Event<bool> OnLevelEnd;          ///< true for a win

    /// Writes the document, reports a level start and raises OnLevelStartLoading.
    void LoadLevel();
    /// Whether a level request would be taken now; false (with a warning) while one loads.
    bool AcceptsLevelRequest() const;
    void LevelEnd(bool playerWin);
    /// Advances the level counter by one and loads.
    void NextLevel();
    /// Loads again with the same counter.
    void RestartLevel();

    void OnStart() override;
    void OnDestroy() override;

private:
    void InvokeOnLevelLoaded();
    void UnloadLevel(bool nextLvl);
    void FinishStartUp();
};
