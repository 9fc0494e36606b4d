#pragma once
// The full-screen fader: covers the screen from the first frame and whenever a level scene is
// being swapped, and uncovers it over 0.2 seconds once the level is in.
#include "host/scene/Behaviour.h"
#include "host/ui/Image.h"

namespace Velmar::UI {

class SceneFaderUI : public host::Behaviour {
public:
    static constexpr float UncoverSeconds = 0.2f;

    host::Ref<host::Image> fadeImage;  ///< the image on this node

    /// Hooks the level-loading events (run on the game's start-up).
    void Init();
    void OnLevelLoadingStart();
    void OnLevelLoaded();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Velmar::UI
