#pragma once
// The run's log line for every level load: "Level loaded: level N, build index B" (an error
// when the level's scene failed to load).  Tests and the browser page read these lines.
#include "host/scene/World.h"

/// Hooks the lines onto the game's level loads; call once the main scene is loaded.
void LogLevelLoads(host::World& world);
