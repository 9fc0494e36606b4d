/*
 * Prepares the scale feedback from the node's own size at start, then answers a collision with a
 * node tagged "Obstacle"; without a ScaleFeedback the vibration and the jump still happen.
 */
#include "game/track/Repulsion.h"

#include "game/services/VibratorWrapper.h"
#include "host/content/Registry.h"
#include "host/physics/Collision.h"
#include "host/tween/Tween.h"

HOST_COMPONENT(Repulsion, "Repulsion")

void Repulsion::OnStart() {
    _feedbackScale = GetComponent<host::ScaleFeedback>();
    if (!_feedbackScale) return;
    float scale = GetNode().LocalScale().x;
    // The punch is relative to the resting x scale: 1.5 gives a range from 1.5 to 3.
    _feedbackScale->remapZero = scale;
    _feedbackScale->remapOne = scale * 2.0f;
}

void Repulsion::OnCollisionEnter(host::Collision& collision) {
    if (collision.GetNode().tag != "Obstacle") return;
    host::Node& node = GetNode();
    if (_feedbackScale) _feedbackScale->PlayFeedbacks(node.Position(), 1.0f);
    VibratorWrapper::Vibrate(100);
    host::Tweens::Jump(node, node.Position() - host::Vec3(0, 0, 8), 0.7f, 1, _timeJump, false);
}
