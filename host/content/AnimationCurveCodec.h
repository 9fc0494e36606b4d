/*
 * Reads a curve from JSON and writes it back in the same layout of four numbers per key, such as
 * [[0, 0, 0, 1], [1, 1, 1, 0]]; an empty list is accepted and gives a curve built from no keys.
 */
#pragma once
// Animation curves in scene files: a list of keys [[time, value, inTangent, outTangent], ...].
#include "host/content/FieldCodec.h"
#include "host/math/AnimationCurve.h"

namespace host {

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const nlohmann::json& v, AnimationCurve& out, LoadContext& c) {
        const char* expected = "expected a list of keys [time, value, inTangent, outTangent]";
        if (!v.is_array()) c.Fail(expected);
        std::vector<Keyframe> keys;
        for (const auto& key : v) {
            // Fail throws, so the indexing below only ever sees arrays of exactly four entries.
            if (!key.is_array() || key.size() != 4) c.Fail(expected);
            for (const auto& number : key)
                if (!number.is_number()) c.Fail(expected);
            keys.push_back({key[0].get<float>(), key[1].get<float>(), key[2].get<float>(),
                            key[3].get<float>()});
        }
        // Assigned only after every key has passed, so a malformed list leaves the old curve
        // untouched.
        out = AnimationCurve(std::move(keys));
    }
    static nlohmann::json Write(const AnimationCurve& in) {
        nlohmann::json out = nlohmann::json::array();
        for (const Keyframe& k : in.Keys())
            out.push_back({k.time, k.value, k.inTangent, k.outTangent});
        return out;
    }
    static void Copy(AnimationCurve& dst, const AnimationCurve& src, const CloneMap&) { dst = src; }
};

}  // namespace host
