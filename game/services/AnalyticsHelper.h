#pragma once
// Progression reports to the analytics service.  Level names count completed levels under the
// analytics' own counter in the preferences store ("AH_GA_Level"), apart from the saved game.
#include <string>

class AnalyticsHelper {
public:
    /// Starts the analytics and social SDKs (once, at start-up).
    static void Init();
    /// Reports a level start; called on every level load, restarts included.
    static void StartLevel();
    /// Reports a completion and counts the level; dropped without a start before it.
    static void CompleteLevel();
    /// Reports a failure; dropped without a start before it.  The counter stays.
    static void FailLevel();

    /// The analytics level counter, 1 when none is stored.
    static int GetCurrentLevelIndex();
    /// "Level_" followed by the counter.
    static std::string GetCurrentLevelName();
    /// Stores the counter plus one and flushes the store.
    static void IncrementLevel();
    /// Whether a start was reported and no completion or failure since.
    static bool LevelWasStarted() { return _levelWasStarted; }
    /// Forgets a started level (when its world ends).
    static void ResetLevelStarted();

private:
    static void Report(const std::string& key, const std::string& levelName);

    static inline bool _levelWasStarted = false;
};
