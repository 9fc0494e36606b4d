#pragma once
// The level label ("Level n") and the restart button of the heads-up display.  The button
// takes presses only while a level is in (from its load to the next load request).
#include <string>

#include "host/scene/Behaviour.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"

namespace Velmar::UI {

class LevelUI : public host::Behaviour {
public:
    host::Ref<host::Label> levelText;
    std::string levelFormat = "Level {0}";  ///< {0}: the 1-based level number
    host::Ref<host::Button> restartButton;

    /// Wires the button and the level events (run on the game's start-up).
    void Init();
    void OnLevelLoaded(int levelNumber);
    void OnLevelStartLoading(int levelNumber);
    /// Shows the 0-based level counter as a 1-based number; with a `levelFormat` that names
    /// an argument it does not have, the plain number (and the format is reported once).
    void SetLevel(int levelNumber);
    /// The restart button's action.
    void RestartLevel();

    void OnStart() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("levelText", &LevelUI::levelText);
        t.Field("levelFormat", &LevelUI::levelFormat);
        t.Field("restartButton", &LevelUI::restartButton);
    }

private:
    std::string _reportedFormat;  ///< the bad format last reported, so it is reported once
};

}  // namespace Velmar::UI
