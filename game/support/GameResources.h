#pragma once

/// Holder for resources shared by the game; it holds none yet.
class GameResources {};
