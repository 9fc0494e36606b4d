#pragma once
// The root of an interface: its nodes are laid out in canvas units over a design resolution
// and drawn scaled to the screen.  Canvases are not nested; several are drawn by sortingOrder.
#include "host/scene/Behaviour.h"
#include "host/ui/Rect.h"

namespace host {

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{720.0f, 1280.0f};  ///< design size, canvas units
    /// 0 scales with the screen's width, 1 with its height, between: a logarithmic blend.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  ///< higher is drawn later (on top)

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas rectangle in canvas units: from (0, 0) to the screen size over ScaleFactor.
    Rect CanvasRect() const;
    /// Canvas units to screen pixels.
    Affine2 ToScreen() const { return {Vec2(ScaleFactor()), Vec2(0.0f)}; }

    void OnCreate() override;
    ~Canvas() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("referenceResolution", &Canvas::referenceResolution);
        t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        t.Field("sortingOrder", &Canvas::sortingOrder);
    }

private:
    World* _registeredIn = nullptr;
};

}  // namespace host
