#pragma once
// Evenly spread random points in a rectangle: no two closer than a radius, grown outward from
// the centre until no more fit.  Points are in the rectangle's coordinates, [0, w) × [0, h).
#include <vector>

#include "host/math/Math.h"

class PoissonDiscSampling {
public:
    /// Draws from the shared random generator; `numSamplesBeforeRejection` attempts per spawn
    /// point.
    static std::vector<host::Vec2> GeneratePoints(float radius, host::Vec2 sampleRegionSize,
                                                  int numSamplesBeforeRejection = 30);

private:
    using Grid = std::vector<std::vector<int>>;  // [x][y]: 1-based index into points, 0 = empty
    static bool IsValid(host::Vec2 candidate, host::Vec2 sampleRegionSize, float cellSize,
                        float radius, const std::vector<host::Vec2>& points, const Grid& grid);
};
