#pragma once
// The runner's forward drive: every physics step while the player has control, an impulse
// along the runner's forward axis, then a hard cap on the velocity along the travel axis.
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

class Movement;

class MoveForward : public host::Behaviour {
public:
    /// One step of the drive: the forward impulse of _speedMove per second of simulation.
    void MoveAhead();

    template <class B>
    static void Reflect(B& t) {
        t.Field("_speedMove", &MoveForward::_speedMove);
        t.Field("_maxForwardSpeed", &MoveForward::_maxForwardSpeed);
    }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    float _speedMove = 0.0f;
    float _maxForwardSpeed = 0.0f;
    host::Ref<Movement> _movement;
};
