#pragma once
// A curve of keyframes (time, value, in and out tangents), evaluated as cubic Hermite segments.
// Before the first key the curve holds the first value, after the last key the last value.
#include <vector>

namespace host {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   ///< slope arriving at the key
    float outTangent = 0.0f;  ///< slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1) with flat tangents at both keys.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// Value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace host
