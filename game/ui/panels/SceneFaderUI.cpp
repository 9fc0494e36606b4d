/*
 * Keeps the screen covered while levels change. OnStart covers it and waits for the game's
 * initialisation, Init then subscribes to the level events, and from there each loading start
 * makes the image opaque and each finished load fades it out.
 */
#include "game/ui/panels/SceneFaderUI.h"

#include "game/flow/GameC.h"
#include "game/flow/LevelsController.h"
#include "game/support/CoroutineTemplate.h"
#include "host/content/Registry.h"

namespace Velmar::UI {

void SceneFaderUI::OnCreate() {
    fadeImage = GetComponent<host::Image>();
}

void SceneFaderUI::OnStart() {
    if (GameC* game = GameC::Instance()) game->OnInitComplite.Add(this, &SceneFaderUI::Init);
    // Covers at once rather than in Init, since the first level-loading event can be heard only
    // after Init.
    fadeImage->SetAlpha(1.0f);
}

void SceneFaderUI::Init() {
    LevelsController* levels = LevelsController::Instance();
    if (!levels) return;
    levels->OnLevelLoadingStart.Add(this, &SceneFaderUI::OnLevelLoadingStart);
    levels->OnLevelLoaded.Add(this, &SceneFaderUI::OnLevelLoaded);
}

void SceneFaderUI::OnDestroy() {
    if (GameC::Exists()) GameC::Instance()->OnInitComplite.Remove(this, &SceneFaderUI::Init);
    // The two singletons are checked separately, so a missing game does not keep the level
    // handlers from being removed.
    if (!LevelsController::Exists()) return;
    LevelsController::Instance()->OnLevelLoadingStart.Remove(this,
                                                             &SceneFaderUI::OnLevelLoadingStart);
    LevelsController::Instance()->OnLevelLoaded.Remove(this, &SceneFaderUI::OnLevelLoaded);
}

void SceneFaderUI::OnLevelLoadingStart() {
    // An uncovering still under way from the previous load would open the screen mid-swap.
    fadeImage->StopAllRoutines();
    fadeImage->SetAlpha(1.0f);
}

void SceneFaderUI::OnLevelLoaded() {
    // The fade starts from the full cover set by OnStart or OnLevelLoadingStart and ends at alpha
    // 0.
    CoroutineTemplate::ChangeAlpha(*fadeImage, UncoverSeconds, *fadeImage, 0.0f);
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::SceneFaderUI, "SceneFaderUI")
