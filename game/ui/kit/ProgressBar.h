#pragma once
// A progress bar: an image whose fill amount moves to the progress, and a text.
#include <string>

#include "host/scene/Behaviour.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace Velmar::UI {

class ProgressBar : public host::Behaviour {
public:
    host::Ref<host::Image> bar;
    host::Ref<host::Label> text;
    std::string format = "{0} %";  ///< {0}: percent, or current of {1}: count
    float fillDuration = 0.4f;     ///< seconds the fill takes to reach a new value

    void ResetProgress() { SetProgress(0.0f); }
    /// Progress 0..1, shown as a percentage.
    void SetProgress(float progress);
    /// `current` of `count` (count above 0).
    void SetProgress(int current, int count);

    template <class B>
    static void Reflect(B& t) {
        t.Field("bar", &ProgressBar::bar);
        t.Field("text", &ProgressBar::text);
        t.Field("format", &ProgressBar::format);
        t.Field("fillDuration", &ProgressBar::fillDuration);
    }
};

}  // namespace Velmar::UI
