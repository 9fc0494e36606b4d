#include "game/stack/MoveCons.h"

#include "game/stack/Brick.h"
#include "host/content/Registry.h"
#include "host/tween/Tween.h"

HOST_COMPONENT(MoveCons, "MoveCons")

void MoveCons::OnCreate() {
    _brick = GetComponent<Brick>();
    _rb = GetComponent<host::RigidBody>();
}

void MoveCons::OnEnable() {
    FollowBrick();
}

void MoveCons::OnStart() {
    FollowBrick();
}

void MoveCons::OnDisable() {
    if (_rb) _rb->SetSpin(host::Vec3(0.0f));
}

void MoveCons::FollowBrick() {
    if (!_rb) return;
    // From the start on: a brick made during a frame stays unturned in the physics steps
    // before its start.
    bool turns = Started() && IsActiveAndEnabled() && _brick && !_brick->isPickUp;
    _rb->SetSpin(turns ? host::Math::Up * _rotationSpeed : host::Vec3(0.0f));
}

void MoveCons::DropOut(host::Vec3 target) {
    host::Tweens::Jump(GetNode(), target, _jumpPower, 1, _jumpSpeed, false);
}
