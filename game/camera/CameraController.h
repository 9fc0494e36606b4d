#pragma once
// The camera director of a level: at level load it cuts to the runner's camera, or first flies
// the observer camera along the intro path over the house; then it lets the player start.  Its
// node's trigger is the finish zone, where the view blends to the build camera.
#include "game/flow/MonoSingleton.h"
#include "host/core/Event.h"
#include "host/routine/Routine.h"
#include "host/scene/Object.h"

namespace host {
class BezierPath;
class CameraBrain;
class Collider;
class VirtualCamera;
}  // namespace host

class CameraController : public MonoSingleton<CameraController> {
public:
    /// False until the intro is over; the tutorial waits for it before a touch may start.
    bool isPlayerCanControll = false;
    /// Raised once per level when the intro is over.
    host::Event<> ShowTutorial;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnTriggerEnter(host::Collider& other) override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_cameraPlayer", &CameraController::_cameraPlayer);
        t.Field("_cameraBuild", &CameraController::_cameraBuild);
        t.Field("_cameraObserver", &CameraController::_cameraObserver);
        t.Field("_cameraPath", &CameraController::_cameraPath);
        t.Field("_moveTime", &CameraController::_moveTime);
    }

private:
    void Init(int level);
    /// Nothing is built in the current house yet (the saved slot list holds no filled slot).
    bool CheckFirstLevel() const;
    /// Seconds the intro waits before the flight: longer for a fuller house.
    float CalculateStartTime() const;
    host::Routine PathMoveCamera();
    void PathPosition(int i, const host::Vec3& position);
    void ShowPlayerCamera();
    void AllowControl();
    void ChangeCamera();

    host::Ref<host::VirtualCamera> _cameraPlayer;
    host::Ref<host::VirtualCamera> _cameraBuild;
    host::Ref<host::VirtualCamera> _cameraObserver;
    host::Ref<host::BezierPath> _cameraPath;
    float _moveTime = 2.0f;  ///< seconds
    host::Ref<host::CameraBrain> _brain;
};
