/*
 * Runs level changes as routines over additive scenes, keeping the scene at position 0 loaded. A
 * load clears the scenes above it, brings in the new one, waits a frame and then announces it; a
 * reload replaces only the current scene.
 */
#include "game/flow/SceneLevelsProvider.h"

#include "host/content/Registry.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

HOST_COMPONENT(SceneLevelsProvider, "SceneLevelsProvider")

int SceneLevelsProvider::LevelsCount() const {
    return GetWorld().GetSceneManager().SceneCountInBuild() - 1;
}

void SceneLevelsProvider::LoadLevel(int number) {
    // With 5 scenes in the build the valid numbers are 0 to 3, so 4 is logged and becomes 0.
    if (number < 0 || number >= LevelsCount()) {
        host::Log::Error("Level " + std::to_string(number) + " does not exist (the build has " +
                             std::to_string(LevelsCount()) + " levels); loading level 0 instead",
                         &GetNode());
        number = 0;
    }
    _loading = true;
    _load = StartRoutine(LoadLevelCor(number));
}

void SceneLevelsProvider::Reload() {
    _loading = true;
    _load = StartRoutine(ReloadLevelCor());
}

host::Routine SceneLevelsProvider::LoadLevelCor(int number) {
    co_await UnloadScenes(1);
    currentScene = number + 1;
    co_await Load();
    co_await host::WaitFrame{};
    // Cleared before the event because the routine is still running while listeners are called;
    // otherwise IsLoading would stay true and a listener's request for another level would be
    // refused.
    _loading = false;
    _onLevelLoaded.Raise();
}

host::Routine SceneLevelsProvider::ReloadLevelCor() {
    co_await Unload();
    co_await Load();
    co_await host::WaitFrame{};
    _loading = false;
    _onLevelLoaded.Raise();
}

host::Routine SceneLevelsProvider::UnloadScenes(int position) {
    host::World& world = GetWorld();
    // Takes the same position each time because the list shortens: with 3 scenes loaded and
    // position 1, two passes leave one.
    while (world.LoadedSceneCount() > position)
        co_await world.GetSceneManager().UnloadAsync(*world.LoadedScene(position));
}

host::Routine SceneLevelsProvider::Unload() {
    if (currentScene > 0) co_await GetWorld().GetSceneManager().UnloadAsync(currentScene);
}

host::Routine SceneLevelsProvider::Load() {
    host::World& world = GetWorld();
    co_await world.GetSceneManager().LoadAdditiveAsync(currentScene);
    // The older level is gone by now, so position 1 holds the one just loaded.
    if (activateNewScene && world.LoadedSceneCount() > 1)
        world.SetActiveScene(world.LoadedScene(1));
}
