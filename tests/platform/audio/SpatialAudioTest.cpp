/*
 * Checks how a listener and a source position turn into left and right gains. The sideways offset
 * sets the pan and the distance over the ground sets the attenuation, and the two are multiplied.
 * A table fixes exact values, then two sweeps check the shape of each part.
 */
#include "platform/audio/SpatialAudio.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gains by where the source is, for the default range: full within 8 units, silent from 36, the
// widest pan (0.6) 8 units or more to a side; height does not count.
TEST(SpatialAudio, GainsByPosition) {
  struct Case {
    const char* what;
    AudioListener listener;
    Vector3 source;
    float left;
    float right;
  };
  const AudioListener origin{{0, 0, 0}, Vector3::right()};
  const AudioListener turned{{10, 0, 10}, Vector3::forward()};  // heard as right: +z
  // Pan 0.6 gives the angle (1 + 0.6) * pi / 4 = 0.4 pi. The louder side would be sqrt2 * sin(0.4
  // pi), about 1.34, and is held at 1.
  const float wideQuiet = 0.43701603f;                          // sqrt2 * cos(0.4 pi)
  const float halfway = 0.25f;                                  // (1 - 14/28)^2
  // At 20 to the right the fade is (1 - 12/28)^2 = 0.3265, applied to both sides. The point (30,
  // 0, 30) is about 42 away, past the silent distance.
  const std::vector<Case> cases = {
      {"on the listener", origin, {0, 0, 0}, 1, 1},
      {"straight ahead, near", origin, {0, 0, 6}, 1, 1},
      {"high above: height is ignored", origin, {0, 40, 0}, 1, 1},
      {"8 to the right: widest pan, full gain", origin, {8, 0, 0}, wideQuiet, 1},
      {"8 to the left", origin, {-8, 0, 0}, 1, wideQuiet},
      {"far to the right: pan stays at its widest", origin, {20, 0, 0}, wideQuiet * 0.32653061f, 0.32653061f},
      {"4 to the right: half pan", origin, {4, 0, 0}, 0.73892456f, 1},
      {"22 ahead: halfway through the fade", origin, {0, 0, 22}, halfway, halfway},
      {"at the silent distance", origin, {0, 0, 36}, 0, 0},
      {"beyond it", origin, {30, 0, 30}, 0, 0},
      {"turned listener: +z is right", turned, {10, 0, 18}, wideQuiet, 1},
      {"turned listener: +x is ahead", turned, {16, 0, 10}, 1, 1},
  };
  for (const Case& c : cases) {
    const StereoGain g = SpatialAudio::Gains(c.listener, c.source);
    EXPECT_NEAR(g.left, c.left, 1e-4f) << c.what;
    EXPECT_NEAR(g.right, c.right, 1e-4f) << c.what;
  }
}

TEST(SpatialAudio, AttenuationFallsSmoothlyAndPanIsSymmetric) {
  float previous = 1.0f;
  // Runs past 36 so that the full, fading and silent ranges are all crossed; equal neighbours are
  // allowed because the ends are flat.
  for (float d = 0.0f; d <= 40.0f; d += 0.5f) {
    const float g = SpatialAudio::Attenuation(d);
    EXPECT_LE(g, previous) << d;
    EXPECT_GE(g, 0.0f);
    previous = g;
  }
  // Steps of 0.125 are exact in binary, so the sweep meets 0 and both ends exactly. It covers both
  // signs, so comparing left with the mirrored right is enough.
  for (float pan = -1.0f; pan <= 1.0f; pan += 0.125f) {
    const StereoGain a = SpatialAudio::PanGains(pan), b = SpatialAudio::PanGains(-pan);
    EXPECT_NEAR(a.left, b.right, 1e-5f);
    EXPECT_LE(a.loudest(), 1.0f);
  }
}

}  // namespace
