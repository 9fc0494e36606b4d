#include "host/feedback/RotationFeedback.h"

#include "host/content/Registry.h"

HOST_COMPONENT(host::RotationFeedback, "RotationFeedback")

namespace host {

void RotationFeedback::Capture(Node& target, bool restarting) {
    // A punch played again while running keeps the rest pose of the first one.
    if (!restarting) _rest = target.LocalRotation();
}

void RotationFeedback::Show(Node& target, float value) {
    Vec3 around = glm::length(axis) > 0.0f ? glm::normalize(axis) : Vec3(0.0f, 0.0f, 1.0f);
    target.SetLocalRotation(_rest * glm::angleAxis(value * Math::Deg2Rad, around));
}

}  // namespace host
