#pragma once
// A frame-rate label: the number of frames of the last stretch of just over one second.
// With `testersOnly` it is for testers alone: in a run without the QA console (see
// QAConsole::Available) the label is switched off and nothing is counted.
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/ui/Label.h"

namespace Velmar::UI {

class FPSCounter : public host::Behaviour {
public:
    host::Ref<host::Label> counterText;
    bool testersOnly = false;  ///< shown only in runs with the QA console

    void OnStart() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("counterText", &FPSCounter::counterText);
        t.Field("testersOnly", &FPSCounter::testersOnly);
    }

private:
    host::Routine Counting();
};

}  // namespace Velmar::UI
