/*
 * Builds a tween sequence at creation that adds a rotation to the node and, if asked, repeats
 * without end.
 */
#include "game/track/ObjectRotateControl.h"

#include "host/content/Registry.h"

HOST_COMPONENT(ObjectRotateControl, "ObjectRotateControl")

void ObjectRotateControl::OnCreate() {
    SimpleRotateObject();
}

void ObjectRotateControl::SimpleRotateObject() {
    _rotateSequence = host::Tweens::NewSequence(GetWorld());
    // _rotateSpeed is a duration, so larger values turn more slowly: 360 degrees with 2 averages
    // 180 per second.
    _rotateSequence.Append(host::Tweens::BlendableRotateBy(GetNode(), _rotateValue, _rotateSpeed,
                                                           host::RotateMode::FastBeyond360)
                               .SetEase(_rotateEaseType));
    if (_isLoop) _rotateSequence.SetLoops(-1);
}
