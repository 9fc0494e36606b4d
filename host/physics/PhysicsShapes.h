#pragma once
// Bullet shapes for colliders, sized by the node's scale.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "host/math/Math.h"

namespace host {

class Collider;

/// The collider's shape in world units for a node of lossy scale `scale`, around its centre.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, const Vec3& scale);
/// World pose of the collider's centre (its node's rotation).
btTransform ColliderPose(const Collider& collider);

}  // namespace host
