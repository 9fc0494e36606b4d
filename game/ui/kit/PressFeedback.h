#pragma once
// Press feedback for the button on the same node: the node shrinks a little while the button
// is held and springs back past its size when let go.
#include "host/scene/Behaviour.h"
#include "host/ui/Button.h"

namespace Velmar::UI {

class PressFeedback : public host::Behaviour {
public:
    float pressedScale = 0.9f;  ///< share of the node's resting scale while held

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("pressedScale", &PressFeedback::pressedScale);
    }

private:
    host::Ref<host::Button> _button;
    host::Vec3 _restScale{1.0f};
    bool _held = false;
};

}  // namespace Velmar::UI
