/*
 * Works out how many screen pixels make one canvas unit, and keeps the canvas registered with the
 * world's UiSystem from creation to destruction.
 */
#include "host/ui/Canvas.h"

#include <cmath>

#include "host/content/Registry.h"
#include "host/scene/World.h"
#include "host/ui/UiSystem.h"

namespace host {

float Canvas::ScaleFactor() const {
    Vec2 screen = GetWorld().ScreenSize();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // Blending logarithms lets doubling and halving cancel out: for a 720 x 1280 reference, a 1440
    // x 640 screen and match 0.5, the logs are 1 and -1, giving 2^0 = 1.
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * Math::Clamp01(matchWidthOrHeight));
}

Rect Canvas::CanvasRect() const {
    return {Vec2(0.0f), GetWorld().ScreenSize() / ScaleFactor()};
}

void Canvas::OnCreate() {
    _registeredIn = &GetWorld();
    _registeredIn->System<UiSystem>().AddCanvas(*this);
}

Canvas::~Canvas() {
    // The world destroys scenes before its systems, so the system is still there.
    if (!_registeredIn) return;
    if (auto* system = _registeredIn->FindSystem<UiSystem>()) system->RemoveCanvas(*this);
}

}  // namespace host

HOST_COMPONENT(host::Canvas, "Canvas")
