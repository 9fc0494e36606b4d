#pragma once
// A frame-rate label: the number of frames of the last stretch of just over one second.
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/ui/Label.h"

namespace Velmar::UI {

class FPSCounter : public host::Behaviour {
public:
    host::Ref<host::Label> counterText;

    void OnStart() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("counterText", &FPSCounter::counterText);
    }

private:
    host::Routine Counting();
};

}  // namespace Velmar::UI
