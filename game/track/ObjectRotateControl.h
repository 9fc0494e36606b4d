#pragma once
// A node that turns on its own: a rotation added over a duration, once or without end.
#include "host/scene/Behaviour.h"
#include "host/tween/Tween.h"

class ObjectRotateControl : public host::Behaviour {
public:
    void OnCreate() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_isLoop", &ObjectRotateControl::_isLoop);
        t.Field("_rotateEaseType", &ObjectRotateControl::_rotateEaseType);
        t.Field("_rotateValue", &ObjectRotateControl::_rotateValue);
        t.Field("_rotateSpeed", &ObjectRotateControl::_rotateSpeed);
    }

private:
    void SimpleRotateObject();

    bool _isLoop = false;
    host::Ease _rotateEaseType = host::Ease::Linear;
    host::Vec3 _rotateValue{0.0f};  ///< degrees added per run
    float _rotateSpeed = 1.0f;      ///< seconds of one run
    host::Sequence _rotateSequence;
};
