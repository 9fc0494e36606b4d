/*
 * Checks how a curve is evaluated between and beyond its keys, and how its keys travel to and from
 * JSON.
 */
#include "host/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include "host/content/AnimationCurveCodec.h"

using host::AnimationCurve;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // At p = 0.25 this is 0.1875 − 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3p² − 2p³
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    AnimationCurve line = AnimationCurve::Linear(0, 2, 2, 6);
    // The slope is (6 − 2) / 2 = 2, so half a second in gives 2 + 1 = 3. Times outside the keys
    // take the value of the nearest end.
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(5.0f), 6.0f);
    // A curve without keys evaluates to zero rather than failing.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);

    // Keys given out of order are sorted; a tent rises and falls.
    AnimationCurve tent({{1, 0, -1, -1}, {0, 0, 1, 1}, {0.5f, 0.5f, 1, -1}});
    EXPECT_FLOAT_EQ(tent.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(tent.Evaluate(0.75f), 0.25f);
}

TEST(AnimationCurveTest, SceneFilesGiveKeysAsLists) {
    host::LoadContext context;
    context.file = "scene.json";
    AnimationCurve curve;
    nlohmann::json keys = nlohmann::json::parse("[[0, 0, 0, 0], [1, 2, 0, 0]]");
    host::FieldCodec<AnimationCurve>::Read(keys, curve, context);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(host::FieldCodec<AnimationCurve>::Write(curve), keys);
    // A key needs all four numbers; a shorter list is an error, not a key with defaults.
    EXPECT_THROW(
        host::FieldCodec<AnimationCurve>::Read(nlohmann::json::parse("[[0, 1]]"), curve, context),
        host::SceneLoadError);
}
