/*
 * Checks AnimationCurve on curves small enough to work out by hand. Keys are made with or without
 * tangents; the curve sorts them, fills in missing tangents, follows a cubic Hermite between keys
 * and holds the end values outside them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/AnimationCurve.h"

namespace klonky {
namespace {

// Leaves both tangents unset, so the curve has to work them out.
Keyframe Key(float time, float value) {
    Keyframe k;
    k.Time = time;
    k.Value = value;
    return k;
}

Keyframe Key(float time, float value, float in, float out) {
    Keyframe k = Key(time, value);
    k.InTangent = in;
    k.OutTangent = out;
    return k;
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    // With no keys there is nothing to hold, and the value is 0.
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    AnimationCurve one({Key(2.0f, 7.0f)});
    EXPECT_EQ(one.Evaluate(-100.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(100.0f), 7.0f);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldOutsideThem) {
    // Flat tangents: the smoothstep 3s^2 - 2s^3.
    AnimationCurve ease({Key(0.0f, 0.0f, 0.0f, 0.0f), Key(1.0f, 1.0f, 0.0f, 0.0f)});
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(ease.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(ease.Evaluate(2.0f), 1.0f);
    // A NaN time gives 0 here and does not spread into the result.
    EXPECT_EQ(ease.Evaluate(std::nanf("")), 0.0f);

    // Tangents equal to the chord give a straight line.
    AnimationCurve line({Key(0.0f, 10.0f, 2.0f, 2.0f), Key(8.0f, 26.0f, 2.0f, 2.0f)});
    // The chord rises 16 over 8, a slope of 2, so time 2 gives 10 + 2 * 2 = 14.
    EXPECT_FLOAT_EQ(line.Evaluate(2.0f), 14.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(8.0f), 26.0f);
}

TEST(AnimationCurveTest, KeysAreSortedAndMissingTangentsAreSmooth) {
    AnimationCurve curve({Key(4.0f, 40.0f), Key(0.0f, 0.0f), Key(2.0f, 10.0f)});
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve.Keys()[0].Time, 0.0f);
    EXPECT_EQ(curve.Keys()[2].Time, 4.0f);
    // Middle key: slope through its neighbours; ends: slope of their one segment.
    EXPECT_FLOAT_EQ(*curve.Keys()[1].InTangent, 10.0f);
    EXPECT_FLOAT_EQ(*curve.Keys()[0].OutTangent, 5.0f);
    EXPECT_FLOAT_EQ(*curve.Keys()[2].InTangent, 15.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 10.0f);
    // Halfway from 10 to 40 is 25, and the tangents 10 and 15 over a length of 2 add 2 * (10 - 15)
    // / 8 = -1.25.
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 23.75f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 3.75f);
}

}  // namespace
}  // namespace klonky
