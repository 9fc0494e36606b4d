#pragma once
// Axis-aligned box in world or local units.
#include <algorithm>

#include "host/math/Math.h"

namespace host {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 size{0.0f};

    Vec3 Extents() const { return size * 0.5f; }
    Vec3 Min() const { return center - Extents(); }
    Vec3 Max() const { return center + Extents(); }
    bool Contains(const Vec3& point) const {
        return glm::all(glm::greaterThanEqual(point, Min())) &&
               glm::all(glm::lessThanEqual(point, Max()));
    }
    /// The box that holds this box after `transform` (local → world).
    Bounds Transformed(const Mat4& transform) const;
    /// Grows the box to hold `other`.
    void Encapsulate(const Bounds& other);
};

}  // namespace host
