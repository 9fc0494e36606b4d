#pragma once
// Points of a figure eight (a lemniscate of Bernoulli) for the drag hint's path.
#include <vector>

#include "host/math/Math.h"

namespace Velmar::UI {

class BernoulliLemniscate {
public:
    static constexpr float maxRotateAngle = 6.21f;
    static constexpr float accuracy = 0.1f;

    /// The curve around (center.x, center.y) whose foci are `c` from the centre, one point per
    /// `accuracy` of its parameter from 0 while below maxRotateAngle (63 points).
    static std::vector<host::Vec2> GeneratePoint(const host::Vec3& center, float c);
};

}  // namespace Velmar::UI
