#pragma once
// Base of the tutorial hints: playing shows the hint's node and starts its animation, stopping
// hides the node (which also ends the animation's routines).
#include "host/scene/Behaviour.h"

namespace Velmar::UI {

class TutorialItem : public host::Behaviour {
public:
    virtual void Play() { GetNode().SetActive(true); }
    virtual void Stop() { GetNode().SetActive(false); }
};

}  // namespace Velmar::UI
