#pragma once

#include <cmath>

#include "platform/audio/AudioFormat.h"

// A state-variable filter (trapezoidal, stable under fast cutoff sweeps) giving low-, band- and
// high-pass outputs of one input. Set the cutoff every few dozen samples while sweeping: it
// costs a tangent.
class SynthFilter {
 public:
  struct Output {
    float low;
    float band;
    float high;
  };

  SynthFilter() { Set(1000.0f, 0.707f); }
  SynthFilter(float cutoffHz, float q) { Set(cutoffHz, q); }

  // q: 0.5 soft, 0.707 flat, 5+ a narrow ringing band.
  void Set(float cutoffHz, float q) {
    const float nyquistSafe = 0.45f * AudioFormat::kSampleRate;
    const float fc = cutoffHz < 10.0f ? 10.0f : (cutoffHz > nyquistSafe ? nyquistSafe : cutoffHz);
    const float g = std::tan(3.14159265f * fc / AudioFormat::kSampleRate);
    _k = 1.0f / (q > 0.05f ? q : 0.05f);
    _a1 = 1.0f / (1.0f + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
  }

  Output Process(float x) {
    const float v3 = x - _ic2;
    const float v1 = _a1 * _ic1 + _a2 * v3;
    const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0f * v1 - _ic1;
    _ic2 = 2.0f * v2 - _ic2;
    return {v2, v1, x - _k * v1 - v2};
  }
  float Low(float x) { return Process(x).low; }
  float Band(float x) { return Process(x).band; }
  float High(float x) { return Process(x).high; }

 private:
  float _k = 1.0f, _a1 = 0.0f, _a2 = 0.0f, _a3 = 0.0f;
  float _ic1 = 0.0f, _ic2 = 0.0f;
};
