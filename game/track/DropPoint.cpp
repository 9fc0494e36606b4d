#include "game/track/DropPoint.h"

#include <algorithm>
#include <cmath>

#include "game/track/PoissonDiscSampling.h"
#include "host/content/Registry.h"
#include "host/core/Random.h"
#include "host/physics/Collider.h"
#include "host/physics/Collision.h"

HOST_COMPONENT(DropPoint, "DropPoint")

void DropPoint::OnCollisionEnter(host::Collision& collision) {
    if (_ground || collision.GetNode().tag != "Ground") return;
    host::Node& ground = collision.GetNode();
    // Unsigned: a ground piece that faces the other way is just as wide.
    _regionSize.x = std::abs(glm::dot(ground.Right(), collision.collider->WorldBounds().size));
    _regionSize.y = static_cast<float>(_zSize);
    _ground = &ground;
}

void DropPoint::FindPoints(const host::Vec3& position, int RejectionSamples) {
    if (!_ground) return;
    float groundX = _ground->Position().x;
    for (const host::Vec2& p :
         PoissonDiscSampling::GeneratePoints(_radius, _regionSize, RejectionSamples)) {
        float y = ReachableHeight(host::Random::Range(position.y - 0.1f, position.y + 0.1f));
        _points.push_back({p.x + groundX - _regionSize.x * 0.5f, y, position.z + p.y});
    }
}

float DropPoint::ReachableHeight(float y) const {
    // Bricks float where they land: one above or below the runner's body could never be
    // collected again.
    const host::Collider* body = GetComponent<host::Collider>();
    if (!body || body->IsTrigger()) return y;
    host::Bounds reach = body->WorldBounds();
    return std::clamp(y, reach.Min().y, reach.Max().y);
}
