/*
 * Grows points outward from the middle of the region: GeneratePoints picks a random spawn point,
 * tries candidates around it and retires it once every attempt has failed. IsValid tests a
 * candidate against nearby grid cells instead of the whole list. Grid and list must change
 * together, since a cell holds a position in that list.
 */
#include "game/track/PoissonDiscSampling.h"

#include <algorithm>
#include <cmath>

#include "host/core/Random.h"

std::vector<host::Vec2> PoissonDiscSampling::GeneratePoints(float radius,
                                                            host::Vec2 sampleRegionSize,
                                                            int numSamplesBeforeRejection) {
    std::vector<host::Vec2> points;
    if (radius <= 0.0f || sampleRegionSize.x <= 0.0f || sampleRegionSize.y <= 0.0f) return points;
    // A cell's diagonal equals the radius, so a cell holds at most one point and one int is
    // enough. Radius 1 in a 3 by 2 region gives a side of 0.707 and 5 by 3 cells.
    const float cellSize = radius / 1.4142135f;
    Grid grid(
        static_cast<std::size_t>(std::ceil(sampleRegionSize.x / cellSize)),
        std::vector<int>(static_cast<std::size_t>(std::ceil(sampleRegionSize.y / cellSize)), 0));
    // The centre only seeds the search and is not a result itself, so a region whose half-diagonal
    // is shorter than the radius yields no points.
    std::vector<host::Vec2> spawnPoints{sampleRegionSize * 0.5f};

    while (!spawnPoints.empty()) {
        int spawnIndex = host::Random::Range(0, static_cast<int>(spawnPoints.size()));
        host::Vec2 centre = spawnPoints[static_cast<std::size_t>(spawnIndex)];
        bool accepted = false;
        for (int attempt = 0; attempt < numSamplesBeforeRejection; ++attempt) {
            float angle = host::Random::Value() * 3.1415927f * 2.0f;
            host::Vec2 direction(std::sin(angle), std::cos(angle));
            host::Vec2 candidate = centre + direction * host::Random::Range(radius, 2.0f * radius);
            if (IsValid(candidate, sampleRegionSize, cellSize, radius, points, grid)) {
                points.push_back(candidate);
                spawnPoints.push_back(candidate);
                // The size after the push is the 1-based index; the first point stores 1, which
                // leaves 0 for empty.
                grid[static_cast<std::size_t>(candidate.x / cellSize)]
                    [static_cast<std::size_t>(candidate.y / cellSize)] =
                        static_cast<int>(points.size());
                accepted = true;
                break;
            }
        }
        if (!accepted) spawnPoints.erase(spawnPoints.begin() + spawnIndex);
    }
    return points;
}

bool PoissonDiscSampling::IsValid(host::Vec2 candidate, host::Vec2 sampleRegionSize, float cellSize,
                                  float radius, const std::vector<host::Vec2>& points,
                                  const Grid& grid) {
    // The negated form makes NaN fail too. It must precede the casts, which would truncate -0.5 to
    // cell 0.
    if (!(candidate.x >= 0.0f && candidate.x < sampleRegionSize.x && candidate.y >= 0.0f &&
          candidate.y < sampleRegionSize.y))
        return false;
    int cellX = static_cast<int>(candidate.x / cellSize);
    int cellY = static_cast<int>(candidate.y / cellSize);
    int width = static_cast<int>(grid.size());
    int height = width > 0 ? static_cast<int>(grid[0].size()) : 0;
    // A candidate just inside the far edge can round into the cell past the grid.
    if (cellX >= width || cellY >= height) return false;
    // The radius is about 1.41 cells, so a point that is too close lies at most two cells away on
    // either axis.
    for (int x = std::max(0, cellX - 2); x <= std::min(cellX + 2, width - 1); ++x) {
        for (int y = std::max(0, cellY - 2); y <= std::min(cellY + 2, height - 1); ++y) {
            int index = grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] - 1;
            if (index < 0) continue;
            host::Vec2 offset = candidate - points[static_cast<std::size_t>(index)];
            if (glm::dot(offset, offset) < radius * radius) return false;
        }
    }
    return true;
}
