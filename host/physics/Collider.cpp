/*
 * Passes collider edits on to the physics world and works out world-space bounds for each shape. A
 * setter stores its value first and then goes through MarkShapeChanged, which asks the world to
 * rebuild this collider and does nothing while there is no world. Bounds are computed afresh from
 * the node's transform on each call, so a moved node needs no notice here.
 */
#include "host/physics/Collider.h"

#include <algorithm>

#include "host/content/Registry.h"
#include "host/physics/Collision.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/scene/World.h"

HOST_COMPONENT(host::BoxCollider, "BoxCollider")
HOST_COMPONENT(host::SphereCollider, "SphereCollider")
HOST_COMPONENT(host::CapsuleCollider, "CapsuleCollider")

namespace host {

Collider::~Collider() {
    LeavePhysics();
}

void Collider::OnEdit() {
    MarkShapeChanged();
}

void Collider::MarkShapeChanged() {
    if (Physics()) Physics()->Rebuild(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    MarkShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    MarkShapeChanged();
}

// Walks from the collider's own node to the root. A disabled or inactive body is passed over, so a
// body further up can be the answer.
RigidBody* Collider::AttachedRigidBody() const {
    for (const Node* node = &GetNode(); node; node = node->Parent())
        for (RigidBody* body : node->GetComponents<RigidBody>())
            if (body->IsActiveAndEnabled()) return body;
    return nullptr;
}

void BoxCollider::SetSize(const Vec3& size) {
    _size = size;
    MarkShapeChanged();
}

Bounds BoxCollider::WorldBounds() const {
    return Bounds{Center(), glm::abs(_size)}.Transformed(GetNode().LocalToWorld());
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

Bounds SphereCollider::WorldBounds() const {
    Vec3 scale = glm::abs(GetNode().LossyScale());
    // Scale (1, -3, 2) with radius 0.5 gives 1.5, so the box is 3 wide on each axis.
    float radius = std::abs(_radius) * std::max({scale.x, scale.y, scale.z});
    return Bounds{GetNode().TransformPoint(Center()), Vec3(2.0f * radius)};
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    MarkShapeChanged();
}

Bounds CapsuleCollider::WorldBounds() const {
    const Node& node = GetNode();
    Vec3 scale = glm::abs(node.LossyScale());
    // Reflect exposes the raw field, so the setter's clamp alone does not keep the index into
    // `scale` within 0 to 2.
    int axisIndex = std::clamp(_direction, 0, 2);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axisIndex) across = std::max(across, scale[i]);
    float radius = std::abs(_radius) * across;
    // Radius 0.5 and height 2 at unit scale leave 0.5; a height of 0.6 would give -0.2, and the
    // clamp to 0 makes the capsule a sphere.
    float halfStraight = std::max(std::abs(_height) * scale[axisIndex] * 0.5f - radius, 0.0f);
    Vec3 axis = node.Rotation() * Vec3(axisIndex == 0, axisIndex == 1, axisIndex == 2);
    Vec3 centre = node.TransformPoint(Center());
    Vec3 reach = glm::abs(axis) * halfStraight + Vec3(radius);
    return Bounds{centre, 2.0f * reach};
}

Node& Collision::GetNode() const {
    return collider->GetNode();
}

}  // namespace host
