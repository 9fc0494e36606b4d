#pragma once
// A rotation punch: the target turns about `axis` (local) by the feedback's value in degrees,
// from the local rotation it had when played.  With the defaults it swings to 30 degrees and back.
#include "host/feedback/Feedback.h"

namespace host {

class RotationFeedback : public Feedback {
public:
    Vec3 axis{0.0f, 0.0f, 1.0f};

    RotationFeedback() {
        remapZero = 0.0f;
        remapOne = 30.0f;
    }

    template <class B>
    static void Reflect(B& t) {
        Feedback::Reflect(t);
        t.Field("axis", &RotationFeedback::axis);
    }

protected:
    void Capture(Node& target, bool restarting) override;
    void Show(Node& target, float value) override;

private:
    Quat _rest{1, 0, 0, 0};
};

}  // namespace host
