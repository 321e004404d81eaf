/*
 * Pins the easing curves as plain functions of normalised time: a table of worked values fixes the
 * shape of the formulas, and a walk over the enum fixes both ends and the clamp past the end.
 */
#include <gtest/gtest.h>

#include "platform/tween/Easing.h"

namespace {

TEST(Easing, StandardFormulasAtSamplePoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // OutCubic at 0.2 is 1 - 0.8³ = 0.488, and InOutQuad at 0.75 is 1 - 2 · 0.25² = 0.875, the
  // mirror of 0.125 at 0.25. OutBack overshoots before it settles, hence a value above 1 at half
  // time.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},          {Ease::InQuad, 0.8f, 0.64f},
      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},       {Ease::OutCubic, 0.2f, 0.488f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(Easing, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  // Counts through the underlying integers, so it relies on contiguous enumerators with Linear
  // first and InOutSine last.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutSine); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << "ease " << e;
    EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << "ease " << e;
    EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f) << "ease " << e;  // overshooting time clamps
  }
}

}  // namespace
