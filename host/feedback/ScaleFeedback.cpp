/*
 * Writes the feedback's value into the target's local scale.
 */
#include "host/feedback/ScaleFeedback.h"

#include "host/content/Registry.h"

HOST_COMPONENT(host::ScaleFeedback, "ScaleFeedback")

namespace host {

void ScaleFeedback::Show(Node& target, float value) {
    // Read afresh each time, so axes not animated keep their current scale.
    Vec3 scale = target.LocalScale();
    if (animateX) scale.x = value;
    if (animateY) scale.y = value;
    if (animateZ) scale.z = value;
    target.SetLocalScale(scale);
}

}  // namespace host
