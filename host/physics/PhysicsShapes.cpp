/*
 * Builds the Bullet shape for a collider from its dimensions and the size of its node's scale, and
 * gives the world pose to place it at. The shape is centred on its own origin, so the collider's
 * centre offset enters through the pose alone.
 */
#include "host/physics/PhysicsShapes.h"

#include <algorithm>

#include "host/physics/BulletMath.h"
#include "host/physics/Collider.h"

namespace host {

namespace {

constexpr float MinExtent = 1e-4f;

std::unique_ptr<btCollisionShape> MakeCapsule(const CapsuleCollider& capsule, const Vec3& scale) {
    int axis = std::clamp(capsule.Direction(), 0, 2);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
    float radius = std::max(capsule.Radius() * across, MinExtent);
    // Bullet wants the length between the cap centres, so both radii come off: height 2 and radius
    // 0.5 at scale 1 give 1. A height below the diameter gives 0, a ball.
    float straight = std::max(capsule.Height() * scale[axis] - 2.0f * radius, 0.0f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        default:
            return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, const Vec3& rawScale) {
    Vec3 scale = glm::abs(rawScale);
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        Vec3 half = glm::max(glm::abs(box->Size()) * scale * 0.5f, Vec3(MinExtent));
        return std::make_unique<btBoxShape>(ToBt(half));
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // A sphere stays round under uneven scale: radius 0.5 at scale (1, 2, 3) becomes 1.5.
        float largest = std::max({scale.x, scale.y, scale.z});
        return std::make_unique<btSphereShape>(std::max(sphere->Radius() * largest, MinExtent));
    }
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
        return MakeCapsule(*capsule, scale);
    // Other collider types get a tiny sphere, so the result is never null.
    return std::make_unique<btSphereShape>(MinExtent);
}

btTransform ColliderPose(const Collider& collider) {
    const Node& node = collider.GetNode();
    return ToBt(node.TransformPoint(collider.Center()), node.Rotation());
}

}  // namespace host
