#pragma once
// A second placement for the interface node it sits on, taken while the screen is wider than
// tall: the anchors, anchored position, size and pivot below replace those of the node's
// RectTransform, and the node's own come back once the screen is taller than wide again.  A
// panel laid out for a tall phone thus keeps the middle of a wide screen clear as well.
#include "host/scene/Behaviour.h"
#include "host/ui/RectTransform.h"

namespace Velmar::UI {

class LandscapePlacement : public host::Behaviour {
public:
    host::Vec2 anchorMin{0.5f, 0.5f};
    host::Vec2 anchorMax{0.5f, 0.5f};
    host::Vec2 anchoredPosition{0.0f};     ///< canvas units
    host::Vec2 sizeDelta{100.0f, 100.0f};  ///< canvas units
    host::Vec2 pivot{0.5f, 0.5f};

    void OnEnable() override { Follow(); }
    void OnUpdate() override { Follow(); }

    template <class B>
    static void Reflect(B& t) {
        t.Field("anchorMin", &LandscapePlacement::anchorMin);
        t.Field("anchorMax", &LandscapePlacement::anchorMax);
        t.Field("anchoredPosition", &LandscapePlacement::anchoredPosition);
        t.Field("sizeDelta", &LandscapePlacement::sizeDelta);
        t.Field("pivot", &LandscapePlacement::pivot);
    }

private:
    struct Placement {
        host::Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
    };
    /// Puts the node in the placement the screen's shape asks for, if it is not there already.
    void Follow();
    static Placement Of(const host::RectTransform& rect);
    static void Put(host::RectTransform& rect, const Placement& placement);

    Placement _portrait{};
    bool _captured = false;
    bool _landscape = false;
};

}  // namespace Velmar::UI
