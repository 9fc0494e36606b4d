/*
 * Subscribes a callback to OnLevelLoaded that looks up scene slot 1 and logs its build index, or
 * an error when the slot is empty.
 */
#include "app/LevelLog.h"

#include <string>

#include "game/flow/GameC.h"
#include "host/core/Log.h"

void LogLevelLoads(host::World& world) {
    GameC* game = GameC::Instance();
    if (!game) return;
    // The callback keeps a reference, so `world` must outlive the subscription.
    game->OnLevelLoaded.Add([&world](int level) {
        host::Scene* scene = world.LoadedScene(1);
        if (!scene) {
            host::Log::Error("Level " + std::to_string(level) +
                             " has no scene: its file failed to load");
            return;
        }
        host::Log::Info("Level loaded: level " + std::to_string(level) + ", build index " +
                        std::to_string(scene->buildIndex));
    });
}
