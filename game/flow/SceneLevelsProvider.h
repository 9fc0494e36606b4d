#pragma once
// Level source over the scenes of the build: level n is the scene at build index n + 1.
#include "game/flow/ILevelProvider.h"
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"

class SceneLevelsProvider : public host::Behaviour, public ILevelProvider {
public:
    bool activateNewScene = false;  ///< make a newly loaded level the active scene
    int currentScene = -1;          ///< build index last requested

    host::Event<>& OnLevelLoaded() override { return _onLevelLoaded; }
    /// Scenes in the build minus the main scene.
    int LevelsCount() const override;
    /// From a LoadLevel or Reload until its OnLevelLoaded (false if that routine failed).
    bool IsLoading() const override { return _loading && _load.IsRunning(); }
    void LoadLevel(int number) override;
    void Reload() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("activateNewScene", &SceneLevelsProvider::activateNewScene);
    }

private:
    host::Routine LoadLevelCor(int number);
    host::Routine ReloadLevelCor();
    host::Routine UnloadScenes(int position);
    host::Routine Unload();
    host::Routine Load();

    host::Event<> _onLevelLoaded;
    host::Routine _load;  ///< the load or reload under way
    bool _loading = false;
};
