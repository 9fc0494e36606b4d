/*
 * Connects three sources: a loaded level leads to Init, which subscribes to that level's camera
 * director; the director's signal shows the hint; a touch hides it and raises StartPlayingEvent.
 * The hint's own active state tells whether a touch has anything to dismiss, so no separate flag
 * is kept.
 */
#include "game/ui/tutorial/TutorialController.h"

#include "game/camera/CameraController.h"
#include "game/control/InputSystem.h"
#include "game/flow/GameC.h"
#include "game/support/SoundCues.h"
#include "host/audio/SoundEffect.h"
#include "host/content/Registry.h"
#include "host/scene/World.h"

namespace Velmar::UI {

namespace {
// The start event's subscribers belong to one world; the next world starts with none.
[[maybe_unused]] const bool startPlayingReset =
    host::World::AddStaticReset([] { TutorialController::StartPlayingEvent.Clear(); });
}  // namespace

void TutorialController::OnStart() {
    if (GameC* game = GameC::Instance()) game->OnLevelLoaded.Add(this, &TutorialController::Init);
    if (InputSystem* input = InputSystem::Instance())
        input->OnTouch.Add(this, &TutorialController::HideTutorial);
    // Hints may be active in the scene, so all are hidden until the director asks for one.
    for (const host::Ref<TutorialItem>& item : tutorialItems) item->Stop();
}

void TutorialController::OnDestroy() {
    if (GameC::Exists()) GameC::Instance()->OnLevelLoaded.Remove(this, &TutorialController::Init);
    if (InputSystem::Exists())
        InputSystem::Instance()->OnTouch.Remove(this, &TutorialController::HideTutorial);
    // Uses the remembered director rather than the current instance, so the handler leaves the
    // object it was added to.
    if (CameraController* camera = _camera.Get())
        camera->ShowTutorial.Remove(this, &TutorialController::ShowTutorial);
}

void TutorialController::Init(int) {
    CameraController* camera = CameraController::Instance();
    if (!camera) return;
    _camera = camera;
    // Removing first keeps the subscription single; a second one would play the hint and its sound
    // twice per signal.
    camera->ShowTutorial.Remove(
        this, &TutorialController::ShowTutorial);  // a director kept across levels
    camera->ShowTutorial.Add(this, &TutorialController::ShowTutorial);
}

void TutorialController::ShowTutorial() {
    if (tutorialItems.empty()) return;
    TutorialItem& item = *tutorialItems[static_cast<std::size_t>(currentTutorialNumber)];
    item.Play();
    host::SoundEffect::Raise(item.GetNode(), SoundCues::Hint);
}

void TutorialController::HideTutorial() {
    if (tutorialItems.empty()) return;
    TutorialItem& item = *tutorialItems[static_cast<std::size_t>(currentTutorialNumber)];
    // Touches with no hint on screen end here, so play is announced once per showing and not on
    // every touch.
    if (!item.IsActiveAndEnabled() || !CameraController::Exists()) return;
    // A touch before the player has control leaves the hint up for a later one.
    if (!CameraController::Instance()->isPlayerCanControll) return;
    StartPlayingEvent.Raise(true);
    item.Stop();
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::TutorialController, "TutorialController")
