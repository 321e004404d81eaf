#pragma once

// The mixer's one format. Sounds are mono and music is interleaved stereo, both 16-bit at this
// rate; the output is 16-bit interleaved stereo at the same rate.
struct AudioFormat {
  static constexpr int kSampleRate = 48000;  // frames per second
  static constexpr int kOutputChannels = 2;
};
