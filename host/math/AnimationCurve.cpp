/*
 * Sorts keyframes by time and blends between neighbouring ones. The constructor sorts and AddKey
 * inserts in place, and Evaluate's binary search depends on that order. Hermite then blends the
 * two keys around the requested time.
 */
#include "host/math/AnimationCurve.h"

#include <algorithm>

namespace host {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so each is scaled by span.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // upper_bound skips keys at exactly `time`: with keys at 0, 1, 1, 2, time 1 starts from the
    // second key at 1, so a duplicate time makes a step.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), Keyframe{time}, EarlierKey);
    return Hermite(*(next - 1), *next, time);
}

void AnimationCurve::AddKey(const Keyframe& key) {
    _keys.insert(std::upper_bound(_keys.begin(), _keys.end(), key, EarlierKey), key);
}

}  // namespace host
