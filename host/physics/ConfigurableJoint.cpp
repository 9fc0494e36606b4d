/*
 * Keeps what ties a joint to its connected side: the connected anchor and the rest rotation, both
 * taken from the current node poses. Setting a body captures them at once, while PrepareConnection
 * catches connections and anchors that changed without a setter. The captured anchor and body are
 * compared with the present ones to tell whether the stored values still hold.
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

void ConfigurableJoint::SetConnectedBody(RigidBody* body) {
    _connectedBody = body;
    CaptureConnection();
}

void ConfigurableJoint::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    // Read while the flag is still on; afterwards ConnectedAnchor would return the stored value
    // even if stale.
    if (_autoConfigureConnectedAnchor && !autoConfigure) _connectedAnchor = ConnectedAnchor();
    if (!_autoConfigureConnectedAnchor && autoConfigure)
        _connectedAnchor = DerivedConnectedAnchor();
    _capturedAnchor = anchor;
    _autoConfigureConnectedAnchor = autoConfigure;
}

Vec3 ConfigurableJoint::ConnectedAnchor() const {
    bool stale = !_captured || _capturedAnchor != anchor || _capturedFor != ConnectedBody();
    if (_autoConfigureConnectedAnchor && stale) return DerivedConnectedAnchor();
    return _connectedAnchor;
}

void ConfigurableJoint::SetConnectedAnchor(const Vec3& connectedAnchor) {
    _connectedAnchor = connectedAnchor;
}

Vec3 ConfigurableJoint::DerivedConnectedAnchor() const {
    Vec3 worldAnchor = GetNode().TransformPoint(anchor);
    const RigidBody* body = ConnectedBody();
    return body ? body->GetNode().InverseTransformPoint(worldAnchor) : worldAnchor;
}

void ConfigurableJoint::CaptureConnection() {
    const RigidBody* body = ConnectedBody();
    if (_autoConfigureConnectedAnchor) _connectedAnchor = DerivedConnectedAnchor();
    _capturedAnchor = anchor;
    _capturedFor = body;
    Quat connected = body ? body->GetNode().Rotation() : Quat(1, 0, 0, 0);
    // With the connected body at 30° and this one at 50° about the same axis, the rest rotation is
    // 20°.
    _restRotation = glm::normalize(glm::inverse(connected) * GetNode().Rotation());
    _captured = true;
}

void ConfigurableJoint::PrepareConnection() {
    // A new connection also takes a new rest rotation; a moved anchor alone keeps the old one.
    if (!_captured || _capturedFor != ConnectedBody()) return CaptureConnection();
    if (_autoConfigureConnectedAnchor && _capturedAnchor != anchor) {
        _connectedAnchor = DerivedConnectedAnchor();
        _capturedAnchor = anchor;
    }
}

}  // namespace host
