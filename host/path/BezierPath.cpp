/*
 * Samples a chain of Bezier segments and finds points on it by distance. Changing control points
 * only clears _built; the next measurement resamples through EnsureBuilt, filling _samples and
 * _lengths, which match index for index. PointAtDistance turns a world distance into a fraction of
 * Length, looks that up among the local samples and transforms the result to world space.
 */
#include "host/path/BezierPath.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "host/content/Registry.h"

HOST_COMPONENT(host::BezierPath, "BezierPath")

namespace host {
namespace {

// More samples follow the curve more closely, but Length walks them all on each call, and
// PointAtDistance calls Length.
constexpr int SamplesPerSegment = 64;

// De Casteljau evaluation of the Bezier curve through points[first .. last].
Vec3 Evaluate(const std::vector<Vec3>& points, int first, int last, float t) {
    // Four slots suffice because EnsureBuilt passes at most four points per segment.
    Vec3 work[4];
    int count = last - first + 1;
    for (int i = 0; i < count; ++i) work[i] = points[first + i];
    // Each pass blends neighbours and leaves one point fewer, so four points take three passes and
    // two points give a straight line.
    for (int level = count - 1; level > 0; --level)
        for (int i = 0; i < level; ++i) work[i] = work[i] + (work[i + 1] - work[i]) * t;
    return work[0];
}

}  // namespace

void BezierPath::CheckIndex(int index) const {
    if (index < 0 || index >= ControlPointCount())
        throw std::out_of_range("BezierPath on '" + GetNode().name + "' has no control point " +
                                std::to_string(index) + " (it has " +
                                std::to_string(ControlPointCount()) + ")");
}

Vec3 BezierPath::ControlPoint(int index) const {
    CheckIndex(index);
    return GetNode().TransformPoint(_points[index]);
}

void BezierPath::SetControlPoint(int index, const Vec3& worldPosition) {
    CheckIndex(index);
    // Stored in local space, so the point follows later moves of the node.
    _points[index] = GetNode().InverseTransformPoint(worldPosition);
    _built = false;
}

void BezierPath::SetLocalControlPoints(std::vector<Vec3> points) {
    _points = std::move(points);
    _built = false;
}

void BezierPath::EnsureBuilt() const {
    if (_built) return;
    _built = true;
    _samples.clear();
    _lengths.clear();
    // A path without points still counts as built, with both lists empty; callers must check
    // before reading them.
    if (_points.empty()) return;
    _samples.push_back(_points.front());
    _lengths.push_back(0.0f);
    const int last = ControlPointCount() - 1;
    for (int first = 0; first < last; first += 3) {
        // Neighbouring segments share an anchor: 7 points give 0-3 and 3-6, while 6 points give
        // 0-3 and a quadratic 3-5.
        int end = std::min(first + 3, last);
        // Starts at 1 because the segment's first point is already the last sample.
        for (int s = 1; s <= SamplesPerSegment; ++s) {
            Vec3 point = Evaluate(_points, first, end, static_cast<float>(s) / SamplesPerSegment);
            _lengths.push_back(_lengths.back() + glm::distance(_samples.back(), point));
            _samples.push_back(point);
        }
    }
}

float BezierPath::Length() const {
    EnsureBuilt();
    if (_samples.size() < 2) return 0.0f;
    // Measured in world units: the local samples are taken through the node's transform.
    float length = 0.0f;
    Vec3 previous = GetNode().TransformPoint(_samples.front());
    for (std::size_t i = 1; i < _samples.size(); ++i) {
        Vec3 point = GetNode().TransformPoint(_samples[i]);
        length += glm::distance(previous, point);
        previous = point;
    }
    return length;
}

Vec3 BezierPath::LocalPointAt(float fraction) const {
    float distance = fraction * _lengths.back();
    // Needs a built, non-empty path and a fraction of at least 0: the first length is 0, so the
    // entry found has a predecessor. With lengths 0, 2, 5 and fraction 0.7, distance 3.5 lies
    // halfway between the last two samples.
    auto upper = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    if (upper == _lengths.end()) return _samples.back();
    std::size_t i = static_cast<std::size_t>(upper - _lengths.begin());
    float span = _lengths[i] - _lengths[i - 1];
    float t = span > 0.0f ? (distance - _lengths[i - 1]) / span : 0.0f;
    return _samples[i - 1] + (_samples[i] - _samples[i - 1]) * t;
}

Vec3 BezierPath::PointAtDistance(float distance, EndOfPath end) const {
    EnsureBuilt();
    if (_samples.empty()) return GetNode().Position();
    float length = Length();
    // A single point, or points that all coincide, have no length to divide by.
    if (length <= 0.0f) return GetNode().TransformPoint(_samples.front());
    float along = end == EndOfPath::Loop ? Math::Repeat(distance, length)
                                         : Math::Clamp(distance, 0.0f, length);
    // World and local fractions agree exactly when the node's scale is uniform.
    return GetNode().TransformPoint(LocalPointAt(along / length));
}

}  // namespace host
