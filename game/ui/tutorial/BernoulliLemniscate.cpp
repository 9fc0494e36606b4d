/*
 * Samples the curve from its parametric form, starting at the rightmost point and crossing the
 * centre twice.
 */
#include "game/ui/tutorial/BernoulliLemniscate.h"

#include <cmath>

namespace Velmar::UI {

std::vector<host::Vec2> BernoulliLemniscate::GeneratePoint(const host::Vec3& center, float c) {
    std::vector<host::Vec2> points;
    // Converts the focal distance to the half-width: c of 100 gives about 141.4, so the first
    // point lies that far right of the centre.
    float a = c * std::sqrt(2.0f);
    for (float t = 0.0f; t < maxRotateAngle; t += accuracy) {
        float sine = std::sin(t);
        float denominator = 1.0f + sine * sine;
        points.emplace_back(center.x + a * std::cos(t) / denominator,
                            center.y + a * std::cos(t) * sine / denominator);
    }
    return points;
}

}  // namespace Velmar::UI
