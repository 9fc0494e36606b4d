/*
 * Moves a coin by two pulls each frame: one toward the tagged target while it is within _distance,
 * and one toward a world point matching the coin counter on the screen. OnCreate finds both nodes
 * and computes that point, and throws if the target, the counter or the main camera is absent. The
 * coin ends by touching the target or by coming near the counter point.
 */
#include "game/track/CoinMove.h"

#include "host/content/Registry.h"
#include "host/graphics/Camera.h"
#include "host/physics/Collider.h"
#include "host/scene/Time.h"
#include "host/scene/World.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiSystem.h"

HOST_COMPONENT(CoinMove, "CoinMove")

namespace {

/// Where a node is on the screen, in pixels: the pivot of its rectangle for a node on an
/// interface canvas (whose own position is a shift in canvas units), else its position.
host::Vec3 ScreenPosition(const host::Node& node) {
    std::optional<host::Rect> rect = host::UiSystem::ScreenRect(node);
    if (!rect) return node.Position();
    const auto* layout = node.GetComponent<host::RectTransform>();
    host::Vec2 pivot = layout ? layout->pivot : host::Vec2(0.5f);
    // A rectangle starting at (100, 50) and sized 200 by 40 with pivot (0.5, 0.5) gives (200, 70).
    host::Vec2 point = rect->min + rect->Size() * pivot;
    return {point.x, point.y, 0.0f};
}

}  // namespace

void CoinMove::OnCreate() {
    host::Node* target = GetWorld().FindWithTag(_targetTag);
    if (!target) throw host::MissingReferenceError("No node is tagged '" + _targetTag + "'");
    _targetTransform = target;
    SetUICoordTo3D();
}

void CoinMove::SetUICoordTo3D() {
    host::Node* counter = GetWorld().FindWithTag("CoinsUI");
    if (!counter) throw host::MissingReferenceError("No node is tagged 'CoinsUI'");
    _coinUITransform = counter;
    _coinPoint = ScreenPosition(*counter) + host::Vec3(0, 0, 5);
    host::Camera* camera = host::Camera::Main();
    if (!camera) throw host::MissingReferenceError("There is no main camera");
    // The point is stored, not followed: if the camera moves, it stays where it was until this
    // method runs again.
    _targetPosition = camera->ScreenToWorldPoint(_coinPoint);
}

void CoinMove::OnUpdate() {
    // Without a target the whole update is skipped, the flight to the counter included.
    if (!_targetTransform) return;
    host::Node& coin = GetNode();
    float dt = host::Time::DeltaTime();
    host::Vec3 toTarget = _targetTransform->Position() - coin.Position();
    if (glm::dot(toTarget, toTarget) < _distance * _distance)
        coin.SetPosition(
            host::Math::Lerp(coin.Position(), _targetTransform->Position(), dt * _moveSpeed));
    // This pull runs even when the one above did. A frame of 0.02 s covers a tenth of the
    // remaining gap, so the coin slows as it nears the point.
    coin.SetPosition(host::Math::Lerp(coin.Position(), _targetPosition, dt * 5.0f));
    host::Vec3 toCounter = _targetPosition - coin.Position();
    // The same _distance serves as the arrival radius, so the coin is hidden that far from the
    // point, not exactly at it.
    if (glm::dot(toCounter, toCounter) < _distance * _distance) coin.SetActive(false);
}

void CoinMove::OnTriggerEnter(host::Collider& other) {
    if (other.GetNode().tag == _targetTag) GetWorld().Destroy(&GetNode());
}
