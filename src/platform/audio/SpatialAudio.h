#pragma once

#include "platform/math/Vector3.h"

// Where the world is heard from: a point on the ground and the direction that is heard as right.
struct AudioListener {
  Vector3 position;
  Vector3 right = Vector3::right();
};

// How distance turns into gain and side into pan, in world units along the ground.
struct SpatialRange {
  float fullVolumeDistance = 8.0f;  // up to here a sound is heard at full gain
  float silentDistance = 36.0f;     // from here on it is not heard at all
  float panDistance = 8.0f;         // this far to one side is the widest pan
  float maxPan = 0.6f;              // the widest pan, 0 (none) .. 1 (one ear only)
};

// Gains of the left and right output channels, 0..1 each.
struct StereoGain {
  float left = 1.0f;
  float right = 1.0f;
  constexpr float loudest() const { return left > right ? left : right; }
};

// Stereo gains of a sound source as heard by a listener. Height is ignored: the game is seen from
// above, and what counts is the distance along the ground. Distance fades the gain as the square
// of the remaining range; pan is equal-power, scaled so a source straight ahead is 1 in both ears.
class SpatialAudio {
 public:
  static StereoGain Gains(const AudioListener& listener, Vector3 source, const SpatialRange& range = {});
  // Gain for a ground distance: 1 up to fullVolumeDistance, 0 from silentDistance.
  static float Attenuation(float distance, const SpatialRange& range = {});
  // Pan for a signed offset to the right: -maxPan..maxPan.
  static float Pan(float offsetRight, const SpatialRange& range = {});
  static StereoGain PanGains(float pan);
};
