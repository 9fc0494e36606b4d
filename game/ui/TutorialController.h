#pragma once
// Sequences the tutorial hints: shows the current hint when the camera director lets the player
// take control, and on the first touch after that hides it and announces the start of play.
#include "host/core/Event.h"

namespace Velmar::UI {

class TutorialController {
public:
    /// Raised with true when a touch dismisses the hint; the runner's movement starts on it.
    static inline host::Event<bool> StartPlayingEvent;
};

}  // namespace Velmar::UI
