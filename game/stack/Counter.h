#pragma once
// The floating number over the stack: "+n" for the bricks of a burst of gains, "-n" for a
// burst of losses, cleared half a second after the burst's last brick.  The label is the text
// on the node's first child; the Billboard beside it animates it.
#include <string>

#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"
#include "host/text/TextLabel.h"

class Billboard;

class Counter : public host::Behaviour {
public:
    /// A pickup's "+1" has flown in: the number pulses.
    void Catch();
    /// The "+1"s caught since the level began.
    int Caught() const { return _caught; }

    void OnStart() override;
    void OnDisable() override;

private:
    void StartAddCount();
    void StartSubtractCount();
    host::Routine AddCount();
    host::Routine SubtractCount();
    /// Ends a burst: zero count, empty label.
    void ResetAddCount();
    void ResetSubtractCount();
    void StopPending();
    void Show(const std::string& text);

    host::Ref<Billboard> _billboard;
    host::Ref<host::TextLabel> _text;
    int _addCount = 0;
    int _subtractCount = 0;
    int _caught = 0;
    const float _timeToDisappearance = 0.5f;
    host::Routine _addCoroutine;
    host::Routine _subtractCoroutine;
};
