/*
 * Subscribes in two stages: OnStart waits for the game's OnInitComplite, and Init then connects
 * the button and the level events. A load request locks the button, and the loaded event unlocks
 * it and passes the level counter to SetLevel. OnDestroy takes back the subscriptions held by the
 * game, if it still exists.
 */
#include "game/ui/hud/LevelUI.h"

#include "game/flow/GameC.h"
#include "game/support/Saturating.h"
#include "game/ui/kit/TextFormat.h"
#include "host/content/Registry.h"
#include "host/core/Log.h"

namespace Velmar::UI {

void LevelUI::OnStart() {
    if (GameC* game = GameC::Instance()) game->OnInitComplite.Add(this, &LevelUI::Init);
}

void LevelUI::Init() {
    restartButton->onClick.Add(this, &LevelUI::RestartLevel);
    GameC* game = GameC::Instance();
    if (!game) return;
    game->OnLevelLoaded.Add(this, &LevelUI::OnLevelLoaded);
    game->OnLevelStartLoading.Add(this, &LevelUI::OnLevelStartLoading);
}

void LevelUI::OnDestroy() {
    if (!GameC::Exists()) return;
    GameC* game = GameC::Instance();
    game->OnInitComplite.Remove(this, &LevelUI::Init);
    game->OnLevelLoaded.Remove(this, &LevelUI::OnLevelLoaded);
    game->OnLevelStartLoading.Remove(this, &LevelUI::OnLevelStartLoading);
}

void LevelUI::OnLevelStartLoading(int) {
    restartButton->SetInteractable(false);
}

void LevelUI::OnLevelLoaded(int levelNumber) {
    restartButton->SetInteractable(true);
    SetLevel(levelNumber);
}

void LevelUI::SetLevel(int levelNumber) {
    std::string number = std::to_string(SaturatingAdd(levelNumber, 1));
    // The 1 is the number of arguments given to FormatText below, and the two must stay in step.
    // With counter 4, "Level {0}" shows "Level 5", while a format with a problem shows "5".
    std::optional<std::string> problem = FormatProblem(levelFormat, 1);
    if (!problem) {
        levelText->SetText(FormatText(levelFormat, {number}));
        return;
    }
    // Remembering the text rather than a flag means that a different bad format is reported again.
    if (_reportedFormat != levelFormat) {
        _reportedFormat = levelFormat;
        host::Log::Warning("LevelUI.levelFormat \"" + levelFormat + "\": " + *problem +
                               "; the level label shows the plain number",
                           &GetNode());
    }
    levelText->SetText(number);
}

void LevelUI::RestartLevel() {
    if (GameC* game = GameC::Instance()) game->RestartLevel();
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::LevelUI, "LevelUI")
