/*
 * Holds the state that the drive and the steering read, and keeps the runner on its track. Ground
 * contact measures the lateral band; each late update then picks the travel axis from the runner's
 * facing and clamps the other horizontal axis to that band. The tutorial's start event sets the
 * control flag, and a trigger whose node has a Finish clears it.
 */
#include "game/control/Movement.h"

#include <algorithm>
#include <cmath>

#include "game/control/MoveForward.h"
#include "game/control/MoveSideways.h"
#include "game/house/Finish.h"
#include "game/ui/tutorial/TutorialController.h"
#include "host/content/Registry.h"
#include "host/core/Log.h"
#include "host/scene/Time.h"

HOST_COMPONENT(Movement, "Movement")

namespace {

const char* const GroundTag = "Ground";

}  // namespace

void Movement::OnCreate() {
    thisTransform = &GetNode();
    _rb = GetComponent<host::RigidBody>();
    _thisMesh = GetComponent<host::MeshFilter>();
    if (!GetComponent<MoveForward>() || !GetComponent<MoveSideways>())
        host::Log::Warning("Movement needs MoveForward and MoveSideways on its node", &GetNode());
}

Movement::~Movement() {
    Unsubscribe();
}

void Movement::OnEnable() {
    // The flag keeps repeated enables from adding the handler twice and lets Unsubscribe run from
    // both OnDisable and the destructor.
    if (_subscribed) return;
    Velmar::UI::TutorialController::StartPlayingEvent.Add(this, &Movement::SetIsPlayerControll);
    _subscribed = true;
}

void Movement::OnDisable() {
    Unsubscribe();
}

void Movement::Unsubscribe() {
    // Also from the destructor: the event is static and outlives worlds torn down without hooks.
    if (!_subscribed) return;
    Velmar::UI::TutorialController::StartPlayingEvent.Remove(this, &Movement::SetIsPlayerControll);
    _subscribed = false;
}

void Movement::Move(host::RigidBody& rb, const host::Vec3& diraction, float speed,
                    host::ForceMode mode) {
    rb.AddForce(diraction * speed * host::Time::FixedDeltaTime(), mode);
}

void Movement::Move(host::Node& thisTrans, const host::Vec3& direction, float speed) {
    thisTrans.SetPosition(thisTrans.Position() +
                          thisTrans.Rotation() * direction * speed * host::Time::DeltaTime());
}

void Movement::ClampMagnitude(float minPos, float maxPos, bool isHorizontal) {
    host::Vec3 position = thisTransform->Position();
    host::Vec3 clamped = position;
    if (isHorizontal) {
        clamped.z = std::clamp(position.z, minPos, maxPos);  // tracks along world x
    } else {
        clamped.x = std::clamp(position.x, minPos, maxPos);
    }
    // Written only on a change, so a runner inside the band keeps its transform untouched.
    if (clamped != position) thisTransform->SetPosition(clamped);
}

void Movement::OnLateUpdate() {
    host::Vec3 forward = thisTransform->Forward();
    // A forward of (0.8, 0, 0.6) counts as travel along x; an exact diagonal counts as travel
    // along z.
    _isHorizontal = std::abs(forward.z) < std::abs(forward.x);
    // std::clamp needs its bounds in order, and a piece narrower than the runner reverses them:
    // floor 2, runner 3 and centre 0 give 0.5 and -0.5. Until the first ground contact the bounds
    // are the reflected field values.
    ClampMagnitude(std::min(_minClamp, _maxClamp), std::max(_minClamp, _maxClamp), _isHorizontal);
}

void Movement::OnCollisionEnter(host::Collision& collision) {
    if (collision.GetNode().tag == GroundTag) MeasureGround(*collision.collider);
}

void Movement::OnTriggerEnter(host::Collider& other) {
    if (other.GetNode().GetComponent<Finish>()) SetIsPlayerControll(false);
}

void Movement::MeasureGround(const host::Collider& ground) {
    const host::Node& node = ground.GetNode();
    host::Vec3 right = node.Right();
    // The sign follows the way the piece faces: right (-1, 0, 0) with size (6, 1, 20) gives -6,
    // hence the absolute value below.
    float width = glm::dot(right, ground.WorldBounds().size);
    float runnerWidth =
        _thisMesh ? thisTransform->LocalScale().x * _thisMesh->LocalBounds().size.x : 0.0f;
    float halfFloor = std::abs(0.5f * width);
    // The centre in world coordinates across the piece: projecting on the signed right axis
    // would mirror the band of a piece that faces the other way.
    bool acrossZ = std::abs(right.z) > std::abs(right.x);
    float centre = acrossZ ? node.Position().z : node.Position().x;
    float halfRunner = std::abs(0.5f * runnerWidth);
    // Half the runner's width is taken off each side so that its edge, not its centre, stops at
    // the floor's edge: centre 10, floor 6 and runner 1 give 7.5 to 12.5.
    _minClamp = centre - (halfFloor - halfRunner);
    _maxClamp = centre + (halfFloor - halfRunner);
}
