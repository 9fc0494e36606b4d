#pragma once
// A body that bounces 8 units back along world z, with a scale punch and a vibration, when it
// runs into an obstacle.
#include "host/feedback/ScaleFeedback.h"
#include "host/scene/Behaviour.h"

class Repulsion : public host::Behaviour {
public:
    void OnStart() override;
    void OnCollisionEnter(host::Collision& collision) override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_timeJump", &Repulsion::_timeJump);
    }

private:
    float _timeJump = 0.5f;  ///< seconds of the bounce
    host::Ref<host::ScaleFeedback> _feedbackScale;
};
