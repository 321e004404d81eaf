#pragma once

#include <cstdint>
#include <vector>

#include "services/SoundRecipes.h"
#include "services/SynthRandom.h"

// Makes the game's sound effects from recipes, as mono float samples at AudioFormat's rate.
// Every noise comes from its own seeded source: the same seed and recipes give the same samples.
// One-shots rise from silence and end in silence; loops join end to start without a seam.
class SoundSynthesizer {
 public:
  explicit SoundSynthesizer(uint64_t seed) : _random(seed) {}

  std::vector<float> Shot(const ShotRecipe& recipe);
  std::vector<float> Blast(const BlastRecipe& recipe);
  std::vector<float> Impact(const ImpactRecipe& recipe);
  std::vector<float> Voice(const VoiceRecipe& recipe);
  std::vector<float> Chime(const ChimeRecipe& recipe);
  std::vector<float> Sweep(const SweepRecipe& recipe);
  std::vector<float> Tick(const TickRecipe& recipe);
  std::vector<float> EngineLoop(const EngineRecipe& recipe);
  std::vector<float> SirenLoop(const SirenRecipe& recipe);

  // Scales to the given peak (below full scale) and converts to 16-bit.
  static std::vector<int16_t> ToPcm16(const std::vector<float>& samples, float peak);
  // Adds the first `overlap` samples past `length` back onto the start, crossfading, and cuts
  // the rest: whatever was rendered then loops without a seam.
  static void FoldLoop(std::vector<float>& samples, std::size_t length, std::size_t overlap);
  // Ends a one-shot in silence over its last milliseconds.
  static void FadeOutEnd(std::vector<float>& samples, float seconds);

  // The source the recipes' own variations are drawn from.
  SynthRandom& random() { return _random; }

 private:
  SynthRandom _random;
};
