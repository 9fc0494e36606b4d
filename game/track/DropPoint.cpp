#include "track/DropPoint.h"

#include "host/content/Registry.h"
#include "host/core/Random.h"
#include "host/physics/Collider.h"
#include "host/physics/Collision.h"
#include "track/PoissonDiscSampling.h"

HOST_COMPONENT(DropPoint, "DropPoint")

void DropPoint::OnCollisionEnter(host::Collision& collision) {
    if (_ground || collision.GetNode().tag != "Ground") return;
    host::Node& ground = collision.GetNode();
    // Signed: a ground piece turned against world x measures negative and scatters nothing.
    _regionSize.x = glm::dot(ground.Right(), collision.collider->WorldBounds().size);
    _regionSize.y = static_cast<float>(_zSize);
    _ground = &ground;
}

void DropPoint::FindPoints(const host::Vec3& position, int RejectionSamples) {
    if (!_ground) return;
    float groundX = _ground->Position().x;
    for (const host::Vec2& p : PoissonDiscSampling::GeneratePoints(_radius, _regionSize, RejectionSamples)) {
        _points.push_back({p.x + groundX - _regionSize.x * 0.5f,
                           host::Random::Range(position.y - 0.1f, position.y + 0.1f), position.z + p.y});
    }
}
