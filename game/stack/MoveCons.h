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
    /// Spins the body about its up axis at _rotationSpeed degrees per second while the brick is
    /// loose and this behaviour is started and enabled, else stops it; called by the brick
    /// whenever it is picked up or let go.
    void FollowBrick();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_rotationSpeed", &MoveCons::_rotationSpeed);
        t.Field("_jumpPower", &MoveCons::_jumpPower);
        t.Field("_jumpSpeed", &MoveCons::_jumpSpeed);
    }

private:
    float _rotationSpeed = 0.0f;  ///< degrees per second
    float _jumpPower = 0.0f;      ///< height of the throw arc
    float _jumpSpeed = 0.0f;      ///< seconds the throw takes
    host::Ref<Brick> _brick;
    host::Ref<host::RigidBody> _rb;
};
