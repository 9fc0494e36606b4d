#pragma once
// A path through control points in the node's local space, read as a chain of cubic Bezier
// segments: anchor, handle, handle, anchor, handle, handle, anchor, ...  A last segment with
// fewer points is quadratic or straight.  The path is measured by arc length; every change of
// a control point rebuilds the measurement.
#include <vector>

#include "host/math/Math.h"
#include "host/scene/Behaviour.h"

namespace host {

/// What a distance beyond either end of the path means.
enum class EndOfPath {
    Loop,   ///< wraps around: a distance of length + 1 is the point at 1
    Clamp,  ///< stops at the ends
};

class BezierPath : public Behaviour {
public:
    int ControlPointCount() const { return static_cast<int>(_points.size()); }
    /// Control point `index` in world space; throws std::out_of_range for a bad index.
    Vec3 ControlPoint(int index) const;
    /// Moves control point `index` to a world position and rebuilds the path.
    void SetControlPoint(int index, const Vec3& worldPosition);
    /// Replaces every control point (local space) and rebuilds the path.
    void SetLocalControlPoints(std::vector<Vec3> points);

    /// Arc length in world units (the node's current scale applies).
    float Length() const;
    /// World point at `distance` along the path from its first control point.
    Vec3 PointAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const;

    void OnEdit() override { _built = false; }
    /// Samples the path as the level starts, not in the frame that first walks it.
    void OnStart() override { EnsureBuilt(); }

    template <class B>
    static void Reflect(B& t) {
        t.Field("points", &BezierPath::_points);
    }

private:
    /// Samples the curve again if the control points changed since the last sampling.
    void EnsureBuilt() const;
    /// Point of the local curve at `fraction` (0..1) of its arc length.
    Vec3 LocalPointAt(float fraction) const;
    void CheckIndex(int index) const;

    std::vector<Vec3> _points;
    // Local-space samples along the curve and their cumulative arc lengths, built on demand.
    mutable std::vector<Vec3> _samples;
    mutable std::vector<float> _lengths;
    mutable bool _built = false;
};

}  // namespace host
