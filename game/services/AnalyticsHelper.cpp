/*
 * Reports level starts, completions and failures to the analytics sink and mirrors each in the
 * debug log window. StartLevel sets _levelWasStarted, and the first CompleteLevel or FailLevel
 * after it reports and clears it, so a second ending is dropped. The level name comes from a
 * counter in the preferences, which a completion raises and a failure leaves alone, so a retried
 * level is reported under the same name.
 */
#include "game/services/AnalyticsHelper.h"

#include "game/support/Saturating.h"
#include "host/prefs/Prefs.h"
#include "host/scene/World.h"
#include "host/services/AnalyticsSink.h"
#include "host/services/DebugLogWindow.h"
#include "host/services/SocialSdk.h"

namespace {
const char* const LevelKey = "AH_GA_Level";
const char* const Category = "Analytics";
const char* const GameProgression = "Game";
}  // namespace

// A level started in one world is not running in the next.
[[maybe_unused]] static const bool levelStartedReset =
    host::World::AddStaticReset([] { AnalyticsHelper::ResetLevelStarted(); });

void AnalyticsHelper::ResetLevelStarted() {
    _levelWasStarted = false;
}

void AnalyticsHelper::Init() {
    host::AnalyticsSink::Current().Initialize();
    // Activation needs an initialized SDK: if it is ready the call is made directly, otherwise it
    // waits for the Init callback.
    if (host::SocialSdk::IsInitialized())
        host::SocialSdk::ActivateApp();
    else
        host::SocialSdk::Init([] { host::SocialSdk::ActivateApp(); });
    Report("Init", "");
}

void AnalyticsHelper::StartLevel() {
    // Set without testing the old value, so a restart with no ending in between sends another
    // Start under the same name.
    _levelWasStarted = true;
    std::string levelName = GetCurrentLevelName();
    Report("StartLevel", levelName);
    host::AnalyticsSink::Current().AddProgressionEvent(host::ProgressionStatus::Start,
                                                       GameProgression, levelName);
}

void AnalyticsHelper::CompleteLevel() {
    if (!_levelWasStarted) return;
    std::string levelName = GetCurrentLevelName();
    Report("CompleteLevel", levelName);
    host::AnalyticsSink::Current().AddProgressionEvent(host::ProgressionStatus::Complete,
                                                       GameProgression, levelName);
    // Raised only after the event is sent, so the report carries the finished level: with the
    // counter at 3 it sends Level_3, and the next start sends Level_4.
    IncrementLevel();
    _levelWasStarted = false;
}

void AnalyticsHelper::FailLevel() {
    if (!_levelWasStarted) return;
    std::string levelName = GetCurrentLevelName();
    Report("FailLevel", levelName);
    host::AnalyticsSink::Current().AddProgressionEvent(host::ProgressionStatus::Fail,
                                                       GameProgression, levelName);
    _levelWasStarted = false;
}

int AnalyticsHelper::GetCurrentLevelIndex() {
    // The default of 1 makes the first name Level_1; the first completion then stores 2.
    return host::Prefs::Current().GetInt(LevelKey, 1);
}

std::string AnalyticsHelper::GetCurrentLevelName() {
    return "Level_" + std::to_string(GetCurrentLevelIndex());
}

void AnalyticsHelper::IncrementLevel() {
    host::Prefs& prefs = host::Prefs::Current();
    prefs.SetInt(LevelKey, SaturatingAdd(GetCurrentLevelIndex(), 1));
    prefs.Flush();
}

void AnalyticsHelper::Report(const std::string& key, const std::string& levelName) {
    host::DebugLogWindow::AddEntry(key, levelName, Category, host::DebugLogColor::Green);
}
