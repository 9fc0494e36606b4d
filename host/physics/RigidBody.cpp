/*
 * Collects what game code asks of a body between physics steps; no motion is integrated here.
 * Setters for mass, gravity, kinematic state and constraints raise a flag and notify the physics
 * world, while damping is just stored. Pushes either change the velocities at once or add to sums
 * marked by _forcesPending. Move and turn requests become targets that Position() and Rotation()
 * report in place of the node's pose.
 */
#include "host/physics/RigidBody.h"

#include <algorithm>

#include "host/content/Registry.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/QuatProduct.h"
#include "host/scene/World.h"

HOST_COMPONENT(host::RigidBody, "RigidBody")

namespace host {

namespace {

// Keeps the division by _mass in VelocityChangeOf away from zero.
constexpr float MinMass = 1e-6f;

// Rotation bits are ignored: FreezePositionY | FreezeRotationX gives (1, 0, 1).
Vec3 FreeMask(unsigned constraints) {
    return {constraints & FreezePositionX ? 0.0f : 1.0f,
            constraints & FreezePositionY ? 0.0f : 1.0f,
            constraints & FreezePositionZ ? 0.0f : 1.0f};
}

}  // namespace

RigidBody::~RigidBody() {
    // Done here because the base destructor runs after this class's fields are gone.
    LeavePhysics();
}

void RigidBody::OnEdit() {
    // Reflect exposes _mass directly, so an edited value has not passed SetMass's clamp.
    _mass = std::max(_mass, MinMass);
    MarkSettingsChanged();
}

void RigidBody::MarkSettingsChanged() {
    _settingsChanged = true;
    if (PhysicsWorld* physics = Physics()) physics->SettingsChanged();
}

void RigidBody::SetMass(float mass) {
    _mass = std::max(mass, MinMass);
    MarkSettingsChanged();
}

void RigidBody::SetLinearDamping(float damping) {
    // A negative damping would make the step's factor exceed 1 and speed the body up.
    _linearDamping = std::max(damping, 0.0f);
}

void RigidBody::SetAngularDamping(float damping) {
    _angularDamping = std::max(damping, 0.0f);
}

void RigidBody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    MarkSettingsChanged();
}

void RigidBody::SetKinematic(bool kinematic) {
    _isKinematic = kinematic;
    MarkSettingsChanged();
}

void RigidBody::SetConstraints(unsigned constraints) {
    _constraints = constraints;
    MarkSettingsChanged();
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    if (!_isKinematic) _velocity = velocity * FreeMask(_constraints);
}

void RigidBody::SetAngularVelocity(const Vec3& angularVelocity) {
    if (!_isKinematic) _angularVelocity = angularVelocity;
}

Vec3 RigidBody::VelocityChangeOf(const Vec3& impulse) const {
    if (_isKinematic) return Vec3(0.0f);
    // With mass 2 and Y frozen, an impulse of (4, 6, 0) gives (2, 0, 0).
    return impulse / _mass * FreeMask(_constraints);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            _forcesPending = true;
            break;
        case ForceMode::Acceleration:
            // Uses the mass at the time of the call: an acceleration of 3 at mass 2 adds 6
            // newtons.
            _force += force * _mass;
            _forcesPending = true;
            break;
        case ForceMode::Impulse:
            _velocity += VelocityChangeOf(force);
            break;
        case ForceMode::VelocityChange:
            _velocity += force * FreeMask(_constraints);
            break;
    }
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _torque += torque;
            _forcesPending = true;
            break;
        case ForceMode::Acceleration:
            // The body holds no inertia to turn this into a torque, so one fixed step's worth is
            // added now: 10 rad/s² at 0.02 s adds 0.2 rad/s.
            _angularVelocity += torque * GetWorld().GetClock().fixedDeltaTime;
            break;
        case ForceMode::Impulse:
            _angularImpulse += torque;
            _forcesPending = true;
            break;
        case ForceMode::VelocityChange:
            _angularVelocity += torque;
            break;
    }
}

Vec3 RigidBody::Position() const {
    // Because a pending target counts, MovePosition(Position() + d) called twice before a step
    // asks for 2d.
    return _hasMoveTarget ? _moveTarget : GetNode().Position();
}

Quat RigidBody::Rotation() const {
    return _hasRotateTarget ? _rotateTarget : GetNode().Rotation();
}

void RigidBody::MovePosition(const Vec3& position) {
    _moveTarget = position;
    _hasMoveTarget = true;
}

void RigidBody::MoveRotation(const Quat& rotation) {
    // Normalizing stops rounding from building up over repeated turns.
    _rotateTarget = glm::normalize(rotation);
    _hasRotateTarget = true;
}

void RigidBody::TurnBySpin(float dt, const Node& node) {
    Vec3 degrees = _spin * dt;
    // A spin of 90 at a step of 0.02 gives 1.8 degrees each time, so Euler runs once. The initial
    // zero and identity already agree.
    if (degrees != _spinStepDegrees) {
        _spinStepDegrees = degrees;
        _spinStep = Math::Euler(degrees);
    }
    // Rotation(), with the node handed in.
    MoveRotation(QuatProduct(_hasRotateTarget ? _rotateTarget : node.Rotation(), _spinStep));
}

}  // namespace host
