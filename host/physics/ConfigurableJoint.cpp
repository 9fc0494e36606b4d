/*
 * Keeps a joint's connected anchor and rest rotation matched to its connected body and anchor.
 * Edits raise a changed flag and notify the physics world, if there is one. A capture records the
 * body and anchor it was made for, and later calls compare these with the current ones to decide
 * what to derive again.
 */
#include "host/physics/ConfigurableJoint.h"

#include "host/content/Registry.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/scene/World.h"

HOST_COMPONENT(host::ConfigurableJoint, "ConfigurableJoint")

namespace host {

ConfigurableJoint::~ConfigurableJoint() {
    LeavePhysics();
}

void ConfigurableJoint::OnEdit() {
    MarkChanged();
}

void ConfigurableJoint::MarkChanged() {
    _changed = true;
    if (PhysicsWorld* physics = Physics()) physics->JointChanged();
}

void ConfigurableJoint::SetConnectedBody(RigidBody* body) {
    _connectedBody = body;
    // Must follow the assignment, since the capture reads the connected body; setting the same
    // body again also retakes the rest rotation.
    CaptureConnection();
    MarkChanged();
}

void ConfigurableJoint::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    // Runs before the flag flips, because ConnectedAnchor() derives a stale anchor only while
    // automatic.
    if (_autoConfigureConnectedAnchor && !autoConfigure) _connectedAnchor = ConnectedAnchor();
    if (!_autoConfigureConnectedAnchor && autoConfigure)
        _connectedAnchor = DerivedConnectedAnchor();
    _capturedAnchor = _anchor;
    _autoConfigureConnectedAnchor = autoConfigure;
    MarkChanged();
}

Vec3 ConfigurableJoint::ConnectedAnchor() const {
    bool stale = !_captured || _capturedAnchor != _anchor || _capturedFor != ConnectedBody();
    // Derived without being stored, so until the next capture the result follows the current
    // poses.
    if (_autoConfigureConnectedAnchor && stale) return DerivedConnectedAnchor();
    return _connectedAnchor;
}

void ConfigurableJoint::SetConnectedAnchor(const Vec3& connectedAnchor) {
    _connectedAnchor = connectedAnchor;
    MarkChanged();
}

Vec3 ConfigurableJoint::DerivedConnectedAnchor() const {
    Vec3 worldAnchor = GetNode().TransformPoint(_anchor);
    const RigidBody* body = ConnectedBody();
    return body ? body->GetNode().InverseTransformPoint(worldAnchor) : worldAnchor;
}

void ConfigurableJoint::CaptureConnection() {
    const RigidBody* body = ConnectedBody();
    if (_autoConfigureConnectedAnchor) _connectedAnchor = DerivedConnectedAnchor();
    _capturedAnchor = _anchor;
    _capturedFor = body;
    Quat connected = body ? body->GetNode().Rotation() : Quat(1, 0, 0, 0);
    // With the connected body turned 30° about y and this one 50°, the rest rotation is 20° about
    // y.
    _restRotation = glm::normalize(glm::inverse(connected) * GetNode().Rotation());
    _captured = true;
}

void ConfigurableJoint::PrepareConnection() {
    if (!_captured || _capturedFor != ConnectedBody()) return CaptureConnection();
    // Same body, new anchor: the rest rotation stays as captured.
    if (_autoConfigureConnectedAnchor && _capturedAnchor != _anchor) {
        _connectedAnchor = DerivedConnectedAnchor();
        _capturedAnchor = _anchor;
    }
}

}  // namespace host
