#pragma once
// Progression reports to the analytics service, under its own level counter ("AH_GA_Level").

class AnalyticsHelper {
public:
    static void Init();
    static void StartLevel();
    static void CompleteLevel();
    static void FailLevel();
};
