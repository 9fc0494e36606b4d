/*
 * Turns a loose brick a little on each physics step and throws a brick as a single-jump tween; a
 * picked-up brick is left alone.
 */
#include "game/stack/MoveCons.h"

#include "game/stack/Brick.h"
#include "host/content/Registry.h"
#include "host/scene/Time.h"
#include "host/tween/Tween.h"

HOST_COMPONENT(MoveCons, "MoveCons")

void MoveCons::OnCreate() {
    _brick = GetComponent<Brick>();
}

void MoveCons::OnFixedUpdate() {
    if (!_brick || _brick->isPickUp) return;
    if (host::RigidBody* rb = _brick->ThisRigidbody())
        Rotation(*rb, host::Math::Up, _rotationSpeed);
}

void MoveCons::Rotation(host::RigidBody& rb, host::Vec3 vectorRotation, float speedRotate) {
    host::Vec3 degrees = vectorRotation * speedRotate * host::Time::FixedDeltaTime();
    // The Euler conversion reruns only when the step's angle changes; 90 degrees per second at a
    // 0.02 s step gives 1.8 degrees.
    if (degrees != _stepDegrees) {
        _stepDegrees = degrees;
        _stepRotation = host::Math::Euler(degrees);
    }
    rb.MoveRotation(rb.Rotation() * _stepRotation);
}

void MoveCons::DropOut(host::Vec3 target) {
    host::Tweens::Jump(GetNode(), target, _jumpPower, 1, _jumpSpeed, false);
}
