#pragma once
// A panel that fades in and out through the canvas group on its node; its content is switched
// on when shown and off once a fade-out has ended.  When it has a pop target, that node scales
// in from `popScale` as the panel is shown, overshooting a little before it settles.
#include "host/scene/Behaviour.h"
#include "host/ui/CanvasGroup.h"

namespace Velmar::UI {

class CanvasGroupUI : public host::Behaviour {
public:
    bool hideOnInit = false;  ///< switch the content off before the first frame
    host::Ref<host::Node> content;
    float fadeTime = 0.2f;  ///< seconds of one fade
    host::Ref<host::CanvasGroup> canvasGroup;
    host::Ref<host::Node> popTarget;  ///< scaled in by Show; none: no scaling
    float popScale = 0.8f;            ///< the pop target's starting share of its size

    /// Switches the content on and fades to opaque from the opacity reached so far.
    virtual void Show();
    /// Fades to transparent from the opacity reached so far, then switches the content off.
    virtual void Hide();

    void OnCreate() override;
    void OnStart() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("hideOnInit", &CanvasGroupUI::hideOnInit);
        t.Field("content", &CanvasGroupUI::content);
        t.Field("fadeTime", &CanvasGroupUI::fadeTime);
        t.Field("popTarget", &CanvasGroupUI::popTarget);
        t.Field("popScale", &CanvasGroupUI::popScale);
    }

private:
    void PopIn();
    void SetAlpha(float alpha) { canvasGroup->alpha = alpha; }
};

}  // namespace Velmar::UI
