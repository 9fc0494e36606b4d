/*
 * Listens to drags while enabled and hands Movement a sideways shift scaled by the floor width.
 * Ground collisions supply that width; before the first one it is zero and drags move nothing.
 */
#include "game/control/MoveSideways.h"

#include <cmath>

#include "game/control/InputSystem.h"
#include "game/control/Movement.h"
#include "host/content/Registry.h"
#include "host/physics/Collider.h"
#include "host/scene/Time.h"
#include "host/scene/World.h"

HOST_COMPONENT(MoveSideways, "MoveSideways")

float MoveSideways::ScreenWidth() const {
    return GetWorld().ScreenSize().x;
}

void MoveSideways::OnCreate() {
    _movement = GetComponent<Movement>();
}

void MoveSideways::OnEnable() {
    _input = InputSystem::Instance();
    if (_input) _input->OnDragAction.Add(this, &MoveSideways::OnDrag);
}

// Covers teardown without OnDisable; after a normal disable _input is already empty and this does
// nothing.
MoveSideways::~MoveSideways() {
    OnDisable();
}

void MoveSideways::OnDisable() {
    if (_input) _input->OnDragAction.Remove(this, &MoveSideways::OnDrag);
    _input.Reset();
}

void MoveSideways::OnCollisionEnter(host::Collision& collision) {
    if (collision.GetNode().tag != "Ground") return;
    // The whole width, unsigned: a piece that faces the other way must not turn drags round.
    _floorWidth =
        std::abs(glm::dot(collision.GetNode().Right(), collision.collider->WorldBounds().size));
}

void MoveSideways::OnDrag(host::Vec2 distance) {
    if (!_movement->IsPlayerControll() || ScreenWidth() <= 0.0f) return;
    // With a floor 6 wide, a 1200-pixel screen and a 0.02 s step, a 200-pixel drag gives 50 units
    // per second, which Move turns into 1 unit over a 0.02 s frame.
    float speed = _floorWidth / ScreenWidth() / host::Time::FixedDeltaTime();
    _movement->Move(*_movement->thisTransform, host::Vec3(distance.x, 0.0f, 0.0f), speed);
}
