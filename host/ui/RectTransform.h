#pragma once
// The layout of an interface node inside its parent's rectangle: anchors (fractions of the
// parent), an anchored position and size in canvas units, and a pivot (fraction of its own
// rectangle).  The node's local position then shifts the laid-out rectangle and its local
// scale scales it (and its children) about the pivot.
#include "host/scene/Behaviour.h"
#include "host/ui/Rect.h"

namespace host {

class RectTransform : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};  ///< pivot relative to the anchors' reference point, canvas units
    Vec2 sizeDelta{100.0f, 100.0f};  ///< size beyond the anchors' span, canvas units
    Vec2 pivot{0.5f, 0.5f};

    /// Lower-left corner relative to the lower-left anchor.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    /// Upper-right corner relative to the upper-right anchor.
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot); }
    void SetOffsetMin(const Vec2& offset);
    void SetOffsetMax(const Vec2& offset);

    /// The lower-left offset's x.
    RectTransform& SetLeft(float value);
    /// The upper-right offset's x, negated (distance in from the right).
    RectTransform& SetRight(float value);
    /// The upper-right offset's y, negated (distance down from the top).
    RectTransform& SetTop(float value);
    /// The lower-left offset's y.
    RectTransform& SetBottom(float value);

    /// The laid-out rectangle inside a parent rectangle, before the node's own shift and scale.
    Rect RectIn(const Rect& parent) const;

    template <class B>
    static void Reflect(B& t) {
        t.Field("anchorMin", &RectTransform::anchorMin);
        t.Field("anchorMax", &RectTransform::anchorMax);
        t.Field("anchoredPosition", &RectTransform::anchoredPosition);
        t.Field("sizeDelta", &RectTransform::sizeDelta);
        t.Field("pivot", &RectTransform::pivot);
    }
};

}  // namespace host
