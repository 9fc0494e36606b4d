#pragma once
// On the runner: measures the first ground piece it touches and produces landing points for
// knocked-off bricks, spread at least _radius apart over the ground's width, ahead of the hit,
// at the hit's height but never above or below the runner's body.
#include <vector>

#include "host/math/Math.h"
#include "host/scene/Behaviour.h"

class DropPoint : public host::Behaviour {
public:
    /// Landing points of every FindPoints call since the list was last cleared (world units).
    std::vector<host::Vec3>& Points() { return _points; }
    void SetPoints(std::vector<host::Vec3> points) { _points = std::move(points); }

    /// Appends landing points for a loss at `position` (world), trying `RejectionSamples` times per
    /// point.
    void FindPoints(const host::Vec3& position, int RejectionSamples);

    void OnCollisionEnter(host::Collision& collision) override;

private:
    /// `y` (world) clamped into the height of the runner's own solid collider, when it has one.
    float ReachableHeight(float y) const;

    static constexpr int _zSize = 20;       ///< depth of the scatter area ahead of the hit, units
    static constexpr float _radius = 4.0f;  ///< smallest distance between two landing points

    std::vector<host::Vec3> _points;
    host::Vec2 _regionSize{0.0f};
    host::Ref<host::Node> _ground;
};
