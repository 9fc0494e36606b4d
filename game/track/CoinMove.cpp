#include "track/CoinMove.h"

#include "host/content/Registry.h"
#include "host/graphics/Camera.h"
#include "host/physics/Collider.h"
#include "host/scene/Time.h"
#include "host/scene/World.h"

HOST_COMPONENT(CoinMove, "CoinMove")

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
    _coinPoint = counter->Position() + host::Vec3(0, 0, 5);
    host::Camera* camera = host::Camera::Main();
    if (!camera) throw host::MissingReferenceError("There is no main camera");
    _targetPosition = camera->ScreenToWorldPoint(_coinPoint);
}

void CoinMove::OnUpdate() {
    if (!_targetTransform) return;
    host::Node& coin = GetNode();
    float dt = host::Time::DeltaTime();
    host::Vec3 toTarget = _targetTransform->Position() - coin.Position();
    if (glm::dot(toTarget, toTarget) < _distance * _distance)
        coin.SetPosition(host::Math::Lerp(coin.Position(), _targetTransform->Position(), dt * _moveSpeed));
    coin.SetPosition(host::Math::Lerp(coin.Position(), _targetPosition, dt * 5.0f));
    host::Vec3 toCounter = _targetPosition - coin.Position();
    if (glm::dot(toCounter, toCounter) < _distance * _distance) coin.SetActive(false);
}

void CoinMove::OnTriggerEnter(host::Collider& other) {
    if (other.GetNode().tag == _targetTag) GetWorld().Destroy(&GetNode());
}
