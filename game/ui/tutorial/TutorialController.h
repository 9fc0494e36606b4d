#pragma once
// Sequences the tutorial hints: shows the current hint when the camera director lets the player
// take control, and on the first touch after that hides it and announces the start of play.
#include <vector>

#include "game/ui/tutorial/TutorialItem.h"
#include "host/core/Event.h"
#include "host/scene/Behaviour.h"

class CameraController;

namespace Velmar::UI {

class TutorialController : public host::Behaviour {
public:
    /// Raised with true when a touch dismisses the hint; the runner's movement starts on it.
    static inline host::Event<bool> StartPlayingEvent;

    std::vector<host::Ref<TutorialItem>> tutorialItems;

    /// Listens for the new level's camera director (on every level loaded).
    void Init(int levelNumber);
    void ShowTutorial();
    /// On a touch: dismisses the shown hint and starts play, if the player may take control.
    void HideTutorial();

    void OnStart() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("tutorialItems", &TutorialController::tutorialItems);
    }

private:
    int currentTutorialNumber = 0;
    host::Ref<CameraController> _camera;  ///< the director whose announcement is awaited
};

}  // namespace Velmar::UI
