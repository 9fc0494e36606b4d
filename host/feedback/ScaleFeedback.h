#pragma once
// A scale punch: the animated axes of the target's local scale take the feedback's value.
// With the defaults the scale rises from 1 to 1.5 and comes back to 1.
#include "host/feedback/Feedback.h"

namespace host {

class ScaleFeedback : public Feedback {
public:
    bool animateX = true;
    bool animateY = true;
    bool animateZ = true;

    ScaleFeedback() {
        remapZero = 1.0f;
        remapOne = 1.5f;
    }

    template <class B>
    static void Reflect(B& t) {
        Feedback::Reflect(t);
        t.Field("animateX", &ScaleFeedback::animateX);
        t.Field("animateY", &ScaleFeedback::animateY);
        t.Field("animateZ", &ScaleFeedback::animateZ);
    }

protected:
    void Show(Node& target, float value) override;
};

}  // namespace host
