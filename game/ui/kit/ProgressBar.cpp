/*
 * Both overloads update the text at once, while the fill takes fillDuration to catch up.
 */
#include "game/ui/kit/ProgressBar.h"

#include "game/ui/kit/TextFormat.h"
#include "host/content/Registry.h"
#include "host/tween/Tween.h"

namespace Velmar::UI {

void ProgressBar::SetProgress(float progress) {
    host::Tweens::Kill(*bar);  // a new value replaces a fill still under way
    host::Tweens::FillAmount(*bar, progress, fillDuration);
    // A progress of 0.125 reads "12.5 %" in the default format.
    text->SetText(FormatText(format, {FloatText(progress * 100.0f)}));
}

void ProgressBar::SetProgress(int current, int count) {
    host::Tweens::Kill(*bar);
    // The casts avoid integer division, which would turn 3 of 4 into 0 instead of 0.75.
    host::Tweens::FillAmount(*bar, static_cast<float>(current) / static_cast<float>(count),
                             fillDuration);
    text->SetText(FormatText(format, {std::to_string(current), std::to_string(count)}));
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::ProgressBar, "ProgressBar")
