#pragma once
// The shared random generator.  One stream for the whole process; its seed can be set
// (the program's --seed) so that runs repeat exactly.
#include <cstdint>

#include "host/math/Math.h"

namespace host {

class Random {
public:
    static void Seed(std::uint32_t seed);
    /// Uniform float in [0, 1].
    static float Value();
    /// Uniform float in [min, max].
    static float Range(float min, float max);
    /// Uniform int in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    /// Uniform point inside the unit circle.
    static Vec2 InsideUnitCircle();
    /// Uniform point inside the unit sphere.
    static Vec3 InsideUnitSphere();
};

}  // namespace host
