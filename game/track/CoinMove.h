#pragma once
// A coin that homes in on its target when near and flies toward the coin counter's point in the
// world (5 units in front of the camera, under the counter's place on the screen); touching the
// target destroys it, reaching the counter point hides it.
#include <string>

#include "host/math/Math.h"
#include "host/scene/Behaviour.h"

class CoinMove : public host::Behaviour {
public:
    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(host::Collider& other) override;
    /// Recomputes the counter's world point under the main camera (screen point + 5 in depth).
    void SetUICoordTo3D();

    template <class B>
    static void Reflect(B& t) {
        t.Field("_distance", &CoinMove::_distance);
        t.Field("_moveSpeed", &CoinMove::_moveSpeed);
        t.Field("_targetTag", &CoinMove::_targetTag);
    }

private:
    float _distance = 5.0f;   ///< capture distance, units
    float _moveSpeed = 5.0f;  ///< homing rate toward the target, per second
    std::string _targetTag;
    host::Ref<host::Node> _targetTransform;
    host::Ref<host::Node> _coinUITransform;
    host::Vec3 _coinPoint{0.0f};
    host::Vec3 _targetPosition{0.0f};
};
