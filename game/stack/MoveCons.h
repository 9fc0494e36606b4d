#pragma once
// A brick's motion settings: the idle spin of a loose brick and the arc of a throw.
#include "host/math/Math.h"
#include "host/physics/RigidBody.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

class Brick;

class MoveCons : public host::Behaviour {
public:
    /// Starts the throw arc to a world point (no wait, no change of the brick's state).
    void DropOut(host::Vec3 target);

    void OnCreate() override;
    void OnFixedUpdate() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_rotationSpeed", &MoveCons::_rotationSpeed);
        t.Field("_jumpPower", &MoveCons::_jumpPower);
        t.Field("_jumpSpeed", &MoveCons::_jumpSpeed);
    }

private:
    /// One physics step of turning `rb` by vectorRotation × speedRotate degrees per second.
    void Rotation(host::RigidBody& rb, host::Vec3 vectorRotation, float speedRotate);

    float _rotationSpeed = 0.0f;  ///< degrees per second
    float _jumpPower = 0.0f;      ///< height of the throw arc
    float _jumpSpeed = 0.0f;      ///< seconds the throw takes
    host::Ref<Brick> _brick;
    // One step's turn in degrees and as a rotation, kept: every loose brick turns every step.
    host::Vec3 _stepDegrees{0.0f};
    host::Quat _stepRotation{1, 0, 0, 0};
};
