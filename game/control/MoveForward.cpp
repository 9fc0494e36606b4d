/*
 * Each physics step pushes first and caps second, using the body and the travel axis that Movement
 * holds.
 */
#include "game/control/MoveForward.h"

#include <algorithm>

#include "game/control/Movement.h"
#include "host/content/Registry.h"

HOST_COMPONENT(MoveForward, "MoveForward")

void MoveForward::OnCreate() {
    _movement = GetComponent<Movement>();
}

void MoveForward::OnFixedUpdate() {
    if (!_movement->IsPlayerControll()) return;
    MoveAhead();
    host::RigidBody& rb = *_movement->Rb();
    host::Vec3 velocity = rb.Velocity();
    // A reference into the local copy, so the clamp changes one component only. With a cap of 8,
    // -11 becomes -8; the cap must not be negative.
    float& along = _movement->IsHorizontal() ? velocity.x : velocity.z;
    along = std::clamp(along, -_maxForwardSpeed, _maxForwardSpeed);
    rb.SetVelocity(velocity);
}

void MoveForward::MoveAhead() {
    _movement->Move(*_movement->Rb(), _movement->thisTransform->Forward(), _speedMove,
                    host::ForceMode::Impulse);
}
