/*
 * Turns a source's horizontal offset from the listener into left and right gains: distance sets
 * the level, and the offset along the listener's right sets the pan. Height is ignored.
 */
#include "platform/audio/SpatialAudio.h"

#include <cmath>

#include "platform/math/Mathf.h"

float SpatialAudio::Attenuation(float distance, const SpatialRange& range) {
  if (distance <= range.fullVolumeDistance) return 1.0f;
  if (distance >= range.silentDistance) return 0.0f;
  // The checks above leave a positive divisor. With full volume to 10 and silence at 30, distance
  // 20 gives 0.5, squared to 0.25.
  const float remaining = (range.silentDistance - distance) / (range.silentDistance - range.fullVolumeDistance);
  return remaining * remaining;
}

float SpatialAudio::Pan(float offsetRight, const SpatialRange& range) {
  if (range.panDistance <= 0.0f) return 0.0f;
  return Mathf::Clamp(offsetRight / range.panDistance, -1.0f, 1.0f) * Mathf::Clamp01(range.maxPan);
}

StereoGain SpatialAudio::PanGains(float pan) {
  const float angle = (Mathf::Clamp(pan, -1.0f, 1.0f) + 1.0f) * (Mathf::PI / 4.0f);
  constexpr float kCentreToUnity = 1.41421356f;
  // Centre gives 1 on both sides; hard right gives 0 and 1.414, capped to 1.
  return {std::fmin(1.0f, std::cos(angle) * kCentreToUnity), std::fmin(1.0f, std::sin(angle) * kCentreToUnity)};
}

StereoGain SpatialAudio::Gains(const AudioListener& listener, Vector3 source, const SpatialRange& range) {
  Vector3 offset = source - listener.position;
  offset.y = 0.0f;
  Vector3 right = listener.right;
  right.y = 0.0f;
  right = right.normalized();
  const float gain = Attenuation(offset.magnitude(), range);
  const StereoGain pan = PanGains(Pan(Vector3::Dot(offset, right), range));
  return {pan.left * gain, pan.right * gain};
}
