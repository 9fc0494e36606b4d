#include "services/AnalyticsHelper.h"

void AnalyticsHelper::Init() {}
void AnalyticsHelper::StartLevel() {}
void AnalyticsHelper::CompleteLevel() {}
void AnalyticsHelper::FailLevel() {}
