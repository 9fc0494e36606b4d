#pragma once
// A tap whose handle turns down and back up as each brick passes through its trigger.
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"

class Tap : public host::Behaviour {
public:
    void OnStart() override;
    void OnTriggerEnter(host::Collider& other) override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_tap", &Tap::_tap);
    }

private:
    host::Routine RotateHandle();

    host::Ref<host::Node> _tap;
    host::Vec3 _downHanlde{0.0f};
    host::Vec3 _upHanlde{0.0f};
    host::Routine _handleRoutine;
};
