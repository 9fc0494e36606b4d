/*
 * Runs the camera's part of a level: a level load leads to an intro, and an Inventory carrier
 * entering this node's trigger leads to the build camera. An empty house skips the intro and goes
 * straight to the player camera; otherwise a routine flies the observer camera along the path
 * first. Both ways end in the player camera taking priority and control being allowed, in that
 * order.
 */
#include "game/camera/CameraController.h"

#include <algorithm>

#include "game/flow/GameC.h"
#include "game/save/SaveLoadSystem.h"
#include "game/stack/Inventory.h"
#include "game/support/Easing.h"
#include "host/camera/CameraBrain.h"
#include "host/camera/VirtualCamera.h"
#include "host/feedback/RotationFeedback.h"
#include "host/graphics/Camera.h"
#include "host/path/BezierPath.h"
#include "host/physics/Collider.h"
#include "host/scene/Time.h"

HOST_COMPONENT(CameraController, "CameraController")

namespace {

// Seconds of intro wait per brick already in the house.
constexpr float StartTimePerBrick = 0.04f;
// The flight stops here: the eased distance is then within rounding of the path's end.
constexpr float FlightEnd = 0.95f;

// A slot counts as filled when its flag is false, so true marks one still open.
int FilledSlots() {
    const auto& house = *SLS::Data().Game.House.Value();
    return static_cast<int>(std::count(house.begin(), house.end(), false));
}

}  // namespace

void CameraController::OnEnable() {
    // Without a GameC at this moment nothing is subscribed, and level loads are missed until the
    // component is next enabled.
    if (GameC::Exists()) GameC::Instance()->OnLevelLoaded.Add(this, &CameraController::Init);
}

void CameraController::OnDisable() {
    if (GameC::Exists()) GameC::Instance()->OnLevelLoaded.Remove(this, &CameraController::Init);
}

void CameraController::OnStart() {
    host::Camera* main = host::Camera::Main();
    if (main) _brain = main->GetComponent<host::CameraBrain>();
}

bool CameraController::CheckFirstLevel() const {
    return FilledSlots() == 0;
}

// Grows with the house: 25 filled slots give 25 × 0.04 = 1 second of waiting.
float CameraController::CalculateStartTime() const {
    return StartTimePerBrick * FilledSlots();
}

void CameraController::Init(int /*level*/) {
    if (!CheckFirstLevel()) {
        StartRoutine(PathMoveCamera());
        return;
    }
    // Needs the brain that OnStart looked up. Zero blend time makes the change to the player
    // camera a cut.
    _brain->defaultBlendTime = 0.0f;
    ShowPlayerCamera();
    AllowControl();
}

host::Routine CameraController::PathMoveCamera() {
    float progress = 0.0f;
    const float speed = 1.0f / _moveTime;
    host::Node& observer = _cameraObserver->GetNode();
    // The path's ends are pinned once, before the wait, so the flight doesn't follow a player
    // camera that moves later.
    PathPosition(0, observer.Position());
    PathPosition(_cameraPath->ControlPointCount() - 1, _cameraPlayer->GetNode().Position());
    co_await host::WaitSeconds{CalculateStartTime()};
    if (auto* swing = observer.GetComponent<host::RotationFeedback>())
        swing->PlayFeedbacks(observer.Position(), 1.0f);
    // With a _moveTime of 2 seconds the loop lasts about 1.9, since it stops at 0.95.
    while (progress < FlightEnd) {
        // A long last frame would carry the progress past 1 and the distance to the path's
        // length, which the loop rule wraps back to the start: the flight stops at the end.
        progress = std::min(progress + speed * host::Time::DeltaTime(), 1.0f);
        float length = _cameraPath->Length();
        float distance = host::Math::Lerp(progress, length, Easing::Quintic::InOut(progress));
        observer.SetPosition(_cameraPath->PointAtDistance(distance, host::EndOfPath::Clamp));
        co_await host::WaitEndOfFrame{};
    }
    ShowPlayerCamera();
    co_await host::WaitSeconds{0.1f};
    AllowControl();
}

void CameraController::PathPosition(int i, const host::Vec3& position) {
    _cameraPath->SetControlPoint(i, position);
}

void CameraController::ShowPlayerCamera() {
    _cameraPlayer->SetPriority(2);
    _cameraObserver->SetPriority(1);
}

void CameraController::AllowControl() {
    ShowTutorial.Raise();
    isPlayerCanControll = true;
}

void CameraController::OnTriggerEnter(host::Collider& other) {
    if (other.GetNode().GetComponent<Inventory>()) ChangeCamera();
}

void CameraController::ChangeCamera() {
    // Replaces the zero that Init may have left, so this change blends over one second.
    _brain->defaultBlendTime = 1.0f;
    _cameraPlayer->SetPriority(1);
    _cameraBuild->SetPriority(2);
}
