/*
 * Converts between the stored position, size and pivot and the corner offsets seen from the
 * anchors. The four side setters go through the two corner setters, which keep the opposite corner
 * fixed.
 */
#include "host/ui/RectTransform.h"

#include "host/content/Registry.h"

namespace host {

void RectTransform::SetOffsetMin(const Vec2& offset) {
    Vec2 change = offset - OffsetMin();
    sizeDelta -= change;
    // Moving the corner by 10 with pivot 0.5 shrinks the size by 10 and shifts the position by 5,
    // so OffsetMax() is unchanged.
    anchoredPosition += change * (Vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(const Vec2& offset) {
    Vec2 change = offset - OffsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

RectTransform& RectTransform::SetLeft(float value) {
    SetOffsetMin({value, OffsetMin().y});
    return *this;
}

RectTransform& RectTransform::SetRight(float value) {
    SetOffsetMax({-value, OffsetMax().y});
    return *this;
}

RectTransform& RectTransform::SetTop(float value) {
    SetOffsetMax({OffsetMax().x, -value});
    return *this;
}

RectTransform& RectTransform::SetBottom(float value) {
    SetOffsetMin({OffsetMin().x, value});
    return *this;
}

Rect RectTransform::RectIn(const Rect& parent) const {
    Vec2 size = parent.Size();
    Vec2 lowAnchor = parent.min + size * anchorMin;
    Vec2 highAnchor = parent.min + size * anchorMax;
    return {lowAnchor + OffsetMin(), highAnchor + OffsetMax()};
}

}  // namespace host

HOST_COMPONENT(host::RectTransform, "RectTransform")
