#pragma once

#include <cstdint>
#include <vector>

#include "services/SynthRandom.h"

// What a music loop is made of. The seed picks the tempo within the range, the key's root, the
// chord progression and the arpeggio's pattern; the recipe fixes the mood.
struct MusicRecipe {
  float bpmLow = 100.0f;
  float bpmHigh = 112.0f;
  int bars = 4;  // of 4/4, one chord each; the loop is exactly this long
  bool minorKey = true;
  bool drums = true;              // kick, snare and hats (else none)
  bool sixteenthArpeggio = true;  // else eighths
  bool bellArpeggio = false;      // a soft bell, else a plucked string
  int rootLow = 45;               // MIDI range of the key's root (45 = A2)
  int rootHigh = 50;
  float padLevel = 0.3f;
  float bassLevel = 0.45f;
  float arpLevel = 0.22f;
  float drumLevel = 0.5f;
};

// Makes a music loop as interleaved stereo float samples at AudioFormat's rate: pad chords, a
// bass line, an arpeggio with echoes and, when asked, drums. Every note is written around the
// loop, so the tails of the last bar sound at the start and the loop joins without a seam.
class MusicSynthesizer {
 public:
  explicit MusicSynthesizer(uint64_t seed) : _random(seed) {}

  std::vector<float> Loop(const MusicRecipe& recipe);

  // What the last Loop chose.
  float bpm() const { return _bpm; }
  int root() const { return _root; }

 private:
  struct Track;
  void AddPad(Track& track, const MusicRecipe& recipe);
  void AddBass(Track& track, const MusicRecipe& recipe);
  void AddArpeggio(Track& track, const MusicRecipe& recipe);
  void AddDrums(Track& track, const MusicRecipe& recipe);

  SynthRandom _random;
  float _bpm = 0.0f;
  int _root = 0;
};
