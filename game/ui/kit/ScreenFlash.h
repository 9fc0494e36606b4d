#pragma once
// A light flash over the whole screen: the image on the node (white, covering the canvas)
// jumps to an opacity and fades out.  Play finds the flash of the running world.
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/ui/Image.h"

namespace Velmar::UI {

class ScreenFlash : public host::Behaviour {
public:
    float fadeTime = 0.6f;  ///< seconds from the peak to clear

    /// Flashes the screen of the running world up to `peak` opacity (0..1); nothing without a
    /// flash in the world.
    static void Play(float peak);
    /// Flashes this image.
    void Flash(float peak);

    void OnCreate() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("fadeTime", &ScreenFlash::fadeTime);
    }

private:
    host::Routine Fade(float peak);

    host::Ref<host::Image> _image;
};

}  // namespace Velmar::UI
