/*
 * Computes enclosing boxes by finding the lowest and highest coordinates, then converting back to
 * center and size.
 */
#include "host/graphics/Bounds.h"

#include <limits>

namespace host {

Bounds Bounds::Transformed(const Mat4& transform) const {
    // Starts inverted, so the first corner replaces both limits.
    Vec3 low(std::numeric_limits<float>::max());
    Vec3 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit picks one axis's side: corner 5 is (+1, -1, +1).
        Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                  (corner & 4) ? 1.0f : -1.0f);
        Vec3 point = Vec3(transform * Vec4(center + sign * Extents(), 1.0f));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {(low + high) * 0.5f, high - low};
}

void Bounds::Encapsulate(const Bounds& other) {
    // Both limits are taken before center changes, as Min and Max derive from it.
    Vec3 low = glm::min(Min(), other.Min());
    Vec3 high = glm::max(Max(), other.Max());
    center = (low + high) * 0.5f;
    size = high - low;
}

}  // namespace host
