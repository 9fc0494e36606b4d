/*
 * Drives the row by swapping pictures: a reset sets every marker, while ending a stage touches
 * only that marker and the next, so stages should be ended in order after a reset.
 */
#include "game/ui/kit/StageProgress.h"

#include "host/content/Registry.h"
#include "host/core/Log.h"

namespace Velmar::UI {

void StageProgress::ResetStages() {
    for (Stage& stage : stages) stage.Inactive();
    if (!stages.empty()) stages.front().InProgress();
}

void StageProgress::EndStage(int stage) {
    int count = static_cast<int>(stages.size());
    if (stage < 1 || stage > count) {
        host::Log::Warning("No stage " + std::to_string(stage) + " of " + std::to_string(count),
                           &GetNode());
        return;
    }
    // Stage numbers start at 1, indices at 0: ending stage 2 of 3 marks index 1 done and index 2
    // in progress.
    stages[static_cast<std::size_t>(stage - 1)].Done();
    if (stage < count) stages[static_cast<std::size_t>(stage)].InProgress();
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::StageProgress, "StageProgress")
