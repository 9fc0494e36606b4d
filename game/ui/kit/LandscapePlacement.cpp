/*
 * Checks the screen's shape on enable and on every update, but writes to the RectTransform only
 * when that shape changes.
 */
#include "game/ui/kit/LandscapePlacement.h"

#include "host/content/Registry.h"
#include "host/scene/World.h"

namespace Velmar::UI {

void LandscapePlacement::Follow() {
    auto* rect = GetComponent<host::RectTransform>();
    if (!rect) return;
    // The node's own placement must be saved before the first Put overwrites it.
    if (!_captured) {
        _portrait = Of(*rect);
        _captured = true;
    }
    host::Vec2 screen = GetWorld().ScreenSize();
    // A square screen counts as portrait. Since _landscape starts false, a portrait start writes
    // nothing.
    bool landscape = screen.x > screen.y;
    if (landscape == _landscape) return;
    _landscape = landscape;
    Put(*rect, landscape ? Placement{anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot}
                         : _portrait);
}

LandscapePlacement::Placement LandscapePlacement::Of(const host::RectTransform& rect) {
    // The values follow the declaration order of Placement's fields.
    return {rect.anchorMin, rect.anchorMax, rect.anchoredPosition, rect.sizeDelta, rect.pivot};
}

void LandscapePlacement::Put(host::RectTransform& rect, const Placement& placement) {
    rect.anchorMin = placement.anchorMin;
    rect.anchorMax = placement.anchorMax;
    rect.anchoredPosition = placement.anchoredPosition;
    rect.sizeDelta = placement.sizeDelta;
    rect.pivot = placement.pivot;
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::LandscapePlacement, "LandscapePlacement")
