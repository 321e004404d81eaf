#pragma once

#include <cmath>

// Oscillator shapes over a phase in turns (1 = one cycle), cheap enough to run for every sample
// of every sound at start-up.
class SynthWave {
 public:
  static float Wrap(float phase) { return phase - std::floor(phase); }
  // sin(2π·phase) within about 0.1%.
  static float Sine(float phase) {
    const float t = 2.0f * Wrap(phase) - 1.0f;
    const float y = 4.0f * t * (1.0f - std::fabs(t));
    return -(0.225f * (y * std::fabs(y) - y) + y);
  }
  static float Triangle(float phase) { return 1.0f - 4.0f * std::fabs(Wrap(phase + 0.25f) - 0.5f); }
  // A sawtooth with its jump smoothed over one step (polyBLEP), so high notes do not alias harshly;
  // `step` is the phase advance per sample.
  static float Saw(float phase, float step) {
    const float p = Wrap(phase);
    float y = 2.0f * p - 1.0f;
    if (p < step) {
      const float t = p / step;
      y -= t + t - t * t - 1.0f;
    } else if (p > 1.0f - step) {
      const float t = (p - 1.0f) / step;
      y -= t * t + t + t + 1.0f;
    }
    return y;
  }
  static float NoteToHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }
  // 0 → 1 along half a cosine over `seconds`: an attack without a click.
  static float Rise(float t, float seconds) {
    if (t >= seconds) return 1.0f;
    if (t <= 0.0f) return 0.0f;
    return 0.5f - 0.5f * std::cos(3.14159265f * t / seconds);
  }
};
