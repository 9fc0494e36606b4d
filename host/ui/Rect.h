#pragma once
// Axis-aligned rectangles and the scale-and-offset maps of the interface layout.
#include "host/math/Math.h"

namespace host {

struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    /// Edges included.
    bool Contains(const Vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

/// p ↦ p · scale + offset (interface nodes are laid out without rotation).
struct Affine2 {
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};

    Vec2 Apply(const Vec2& point) const { return point * scale + offset; }
    Rect Apply(const Rect& rect) const { return {Apply(rect.min), Apply(rect.max)}; }
    /// This map after `inner`: first inner, then this.
    Affine2 After(const Affine2& inner) const {
        return {scale * inner.scale, scale * inner.offset + offset};
    }
};

}  // namespace host
