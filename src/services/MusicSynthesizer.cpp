/*
 * Composes a looped piece of music by summing layers into one shared stereo buffer. Loop draws the
 * tempo, chord progression and root first, since these fix the buffer's length and the notes that
 * the pad, bass and arpeggio read from the Track. The layers then add their samples on top of each
 * other, wrapping at the end, and the sum is softened and interleaved. Every layer draws from the
 * same random stream, so adding, removing or reordering a draw changes what later layers play for
 * a given seed.
 */
#include "services/MusicSynthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioFormat.h"
#include "services/SynthFilter.h"
#include "services/SynthWave.h"

namespace {

constexpr float kRate = static_cast<float>(AudioFormat::kSampleRate);
// Semitones above the root for each of the seven degrees; a degree of 9 in minor is one octave
// plus entry 2, so 15 semitones.
constexpr std::array<int, 7> kMinorScale{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kMajorScale{0, 2, 4, 5, 7, 9, 11};
// Scale degrees of the chord of each bar (0 = the key's own chord).
constexpr std::array<std::array<int, 4>, 4> kMinorProgressions{
    {{0, 5, 2, 6}, {0, 3, 5, 4}, {0, 6, 5, 6}, {0, 5, 3, 4}}};
constexpr std::array<std::array<int, 4>, 4> kMajorProgressions{
    {{0, 4, 5, 3}, {0, 5, 3, 4}, {0, 3, 5, 4}, {0, 2, 3, 4}}};

// The factor to multiply a level by once per sample so that it falls to 1/e, about 37%, after the
// given seconds.
float DecayFactor(float seconds) { return std::exp(-1.0f / (seconds * kRate)); }

// Leaves the sum alone up to a knee and rounds its peaks off above it.
float Soften(float x) {
  // The curve leaves the knee with a slope of 1, so there is no kink, and levels off towards 1. An
  // input of 1.0 gives 0.6 + 0.4 * tanh(1), about 0.905.
  constexpr float kKnee = 0.6f;
  const float magnitude = std::fabs(x);
  if (magnitude <= kKnee) return x;
  return std::copysign(kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee)), x);
}

}  // namespace

// The loop being written: stereo, and every index wraps around its length.
struct MusicSynthesizer::Track {
  std::vector<float> left, right;
  // Must be above zero before Wrap is called, which subtracts it until the index fits.
  std::size_t length = 0;
  // This makes a bar a multiple of 16, so sixteenth steps, the arpeggio's echo distance and the
  // pad's quarter-rate buffer all divide without a remainder.
  std::size_t beat = 0;  // samples per beat, a multiple of 4
  std::array<int, 7> scale{};
  std::array<int, 4> progression{};
  int root = 0;

  // An index wrapped around the loop.
  std::size_t Wrap(std::size_t at) const {
    while (at >= length) at -= length;
    return at;
  }
  // Adds a sample at a wrapped index, panned -1 (left) .. 1 (right).
  void Add(std::size_t at, float sample, float pan) {
    // The two gains add up to 2, so a centred sample reaches both sides at full level.
    left[at] += sample * (1.0f - pan);
    right[at] += sample * (1.0f + pan);
  }
  // Steps by one sample and tests only for equality, so the index must already lie inside the
  // loop.
  void Next(std::size_t& at) const {
    if (++at == length) at = 0;
  }
  std::size_t bar() const { return 4 * beat; }
  // Loops longer than four bars repeat the progression: bar 5 uses entry 1.
  int ChordDegree(int bar) const { return progression[static_cast<std::size_t>(bar) % progression.size()]; }
  // The MIDI note of a scale degree counted from the root (degrees past 6 climb octaves).
  int Note(int degree) const { return root + 12 * (degree / 7) + scale[static_cast<std::size_t>(degree % 7)]; }
};

std::vector<float> MusicSynthesizer::Loop(const MusicRecipe& recipe) {
  Track track;
  _bpm = _random.Range(recipe.bpmLow, recipe.bpmHigh);
  // Rounding a quarter of the beat and multiplying back keeps it a multiple of 4. At a rate of
  // 48000 and 110 bpm, 26181.8 samples become 6545 * 4 = 26180.
  track.beat = static_cast<std::size_t>(std::lround(60.0f * kRate / _bpm / 4.0f)) * 4;
  // Recomputed from the rounded beat, so bpm() reports the tempo that is really played.
  _bpm = 60.0f * kRate / static_cast<float>(track.beat);
  // At least one bar, so that the length is not zero for a recipe with no bars.
  track.length = track.bar() * static_cast<std::size_t>(std::max(recipe.bars, 1));
  track.left.assign(track.length, 0.0f);
  track.right.assign(track.length, 0.0f);
  track.scale = recipe.minorKey ? kMinorScale : kMajorScale;
  const auto& progressions = recipe.minorKey ? kMinorProgressions : kMajorProgressions;
  track.progression = progressions[static_cast<std::size_t>(_random.Range(0, static_cast<int>(progressions.size())))];
  // The integer range leaves out its upper end, so the + 1 lets rootHigh itself be drawn.
  _root = _random.Range(recipe.rootLow, recipe.rootHigh + 1);
  track.root = _root;

  AddPad(track, recipe);
  AddBass(track, recipe);
  AddArpeggio(track, recipe);
  if (recipe.drums) AddDrums(track, recipe);

  std::vector<float> out(2 * track.length);
  for (std::size_t i = 0; i < track.length; ++i) {
    out[2 * i] = Soften(track.left[i]);
    out[2 * i + 1] = Soften(track.right[i]);
  }
  return out;
}

void MusicSynthesizer::AddPad(Track& track, const MusicRecipe& recipe) {
  // The pad holds no partials worth keeping above a few kHz, so it is made at a quarter of the
  // rate and drawn up to the full rate by straight lines between its samples.
  constexpr std::size_t kDown = 4;
  const float rate = kRate / static_cast<float>(kDown);
  const std::size_t length = track.length / kDown;
  std::vector<float> left(length, 0.0f), right(length, 0.0f);
  const std::size_t held = track.bar() / kDown;
  // Each chord rings on for 0.7 s into the next bar; with the 0.18 s time constant below it has by
  // then fallen to about 2%.
  const std::size_t release = static_cast<std::size_t>(0.7f * rate);
  const float releaseFall = std::exp(-1.0f / (0.18f * rate));
  // Coefficient of a one-pole low-pass at 1800 Hz, worked out for the reduced rate.
  const float smoothing = 1.0f - std::exp(-2.0f * 3.14159265f * 1800.0f / rate);
  const float attackSteps = 0.3f * rate;
  for (int bar = 0; bar < static_cast<int>(track.length / track.bar()); ++bar) {
    const int degree = track.ChordDegree(bar);
    for (int tone = 0; tone < 3; ++tone) {
      // Kept within about an octave above the root's octave, so the chords move little.
      int note = track.Note(degree + 2 * tone) + 12;
      while (note > track.root + 24) note -= 12;
      while (note < track.root + 10) note += 12;
      // The note now lies from root + 10 to root + 24, a window wider than an octave, so the two
      // loops cannot undo each other. In minor, degree 10 starts at root + 29 and drops to root +
      // 17.
      const float hz = SynthWave::NoteToHz(static_cast<float>(note));
      // Two voices about 6 cents above and below the pitch beat slowly against each other; the
      // left side leans on one and the right on the other, which widens the chord.
      const float stepA = hz * 1.0035f / rate, stepB = hz * 0.9965f / rate;
      float phaseA = _random.Value(), phaseB = _random.Value(), lowA = 0.0f, lowB = 0.0f, tail = recipe.padLevel / 3.0f;
      std::size_t at = static_cast<std::size_t>(bar) * held;
      for (std::size_t i = 0; i < held + release; ++i) {
        phaseA += stepA;
        phaseB += stepB;
        lowA += smoothing * (SynthWave::Triangle(phaseA) - lowA);
        lowB += smoothing * (SynthWave::Triangle(phaseB) - lowB);
        if (i >= held) tail *= releaseFall;
        const float step = static_cast<float>(i);
        const float envelope = (step < attackSteps ? SynthWave::Rise(step, attackSteps) : 1.0f) * tail;
        left[at] += (1.5f * lowA + 0.5f * lowB) * envelope;
        right[at] += (0.5f * lowA + 1.5f * lowB) * envelope;
        if (++at == length) at = 0;
      }
    }
  }
  for (std::size_t i = 0; i < track.length; ++i) {
    // The last stretch runs towards sample 0, so the interpolation has no jump where the loop
    // joins.
    const std::size_t a = i / kDown, b = a + 1 == length ? 0 : a + 1;
    const float along = static_cast<float>(i % kDown) / static_cast<float>(kDown);
    track.left[i] += left[a] + (left[b] - left[a]) * along;
    track.right[i] += right[a] + (right[b] - right[a]) * along;
  }
}

void MusicSynthesizer::AddBass(Track& track, const MusicRecipe& recipe) {
  // Eighths with octave leaps when the music drives, else two long notes a bar.
  static constexpr std::array<std::array<int, 8>, 3> kDriving{
      {{0, 0, 12, 0, 0, 0, 12, 0}, {0, 0, 0, 12, 0, 0, 7, 0}, {0, 12, 0, 0, 0, 12, 0, 7}}};
  const bool driving = recipe.drums;
  // Drawn even when the long notes are played, so the draws before the arpeggio are the same in
  // number with or without drums.
  const auto& pattern = kDriving[static_cast<std::size_t>(_random.Range(0, static_cast<int>(kDriving.size())))];
  const std::size_t step = driving ? track.beat / 2 : 2 * track.beat;
  const int steps = driving ? 8 : 2;
  const float decay = DecayFactor(driving ? 0.12f : 0.6f);
  const float smoothing = 1.0f - std::exp(-2.0f * 3.14159265f * 500.0f / kRate);
  for (int bar = 0; bar < static_cast<int>(track.length / track.bar()); ++bar) {
    // The chord's root in the octave below the key's root.
    int rootNote = track.Note(track.ChordDegree(bar));
    while (rootNote >= track.root) rootNote -= 12;
    while (rootNote < track.root - 12) rootNote += 12;
    // rootNote is now between root - 12 and root - 1; the key's own chord lands on root - 12.
    for (int s = 0; s < steps; ++s) {
      const int offset = driving ? pattern[static_cast<std::size_t>(s)] : (s == 0 ? 0 : 7);
      const float hz = SynthWave::NoteToHz(static_cast<float>(rootNote + offset));
      std::size_t at = track.Wrap(static_cast<std::size_t>(bar) * track.bar() + static_cast<std::size_t>(s) * step);
      // The last tenth of the step stays silent, which separates repeated notes.
      const std::size_t length = step - step / 10;
      float phase = 0.0f, level = recipe.bassLevel, low = 0.0f;
      for (std::size_t i = 0; i < length; ++i, track.Next(at)) {
        const float t = static_cast<float>(i) / kRate;
        const float stepHz = hz / kRate;
        phase += stepHz;
        low += smoothing * (SynthWave::Saw(phase, stepHz) - low);
        // A straight fade over the last 240 samples; the level is still well above zero there and
        // would click if cut.
        const float end = i + 240 > length ? static_cast<float>(length - i) / 240.0f : 1.0f;
        // The level decays only to 55% and then holds. With the driving decay of 0.12 s that takes
        // about 0.07 s.
        const float sample = (SynthWave::Sine(phase) + 0.5f * low) * std::max(level, 0.55f * recipe.bassLevel);
        track.Add(at, sample * SynthWave::Rise(t, 0.004f) * end, 0.0f);
        level *= decay;
      }
    }
  }
}

void MusicSynthesizer::AddArpeggio(Track& track, const MusicRecipe& recipe) {
  const int perBar = recipe.sixteenthArpeggio ? 16 : 8;
  const std::size_t step = track.bar() / static_cast<std::size_t>(perBar);
  // One pattern for every bar: indices into the chord's tones over two octaves, or a rest.
  std::array<int, 16> pattern{};
  int index = _random.Range(0, 3);
  for (int s = 0; s < perBar; ++s) {
    // A random walk of at most two places a step, held within the six chord tones. It moves on
    // during rests too, and the first step of the bar is never a rest.
    index = std::clamp(index + _random.Range(-2, 3), 0, 5);
    pattern[static_cast<std::size_t>(s)] = s > 0 && _random.Value() < 0.18f ? -1 : index;
  }
  // Degrees of the triad, then the same three an octave (seven degrees) higher.
  constexpr std::array<int, 6> kChordTones{0, 2, 4, 7, 9, 11};
  const std::size_t length = static_cast<std::size_t>(0.3f * kRate);
  const std::size_t fade = length / 6;
  const float decay = DecayFactor(recipe.bellArpeggio ? 0.22f : 0.12f);
  // The notes are gathered apart from the track so that the echoes below repeat the arpeggio
  // alone, not the pad and bass.
  std::vector<float> left(track.length, 0.0f), right(track.length, 0.0f);
  for (int bar = 0; bar < static_cast<int>(track.length / track.bar()); ++bar) {
    for (int s = 0; s < perBar; ++s) {
      const int tone = pattern[static_cast<std::size_t>(s)];
      if (tone < 0) continue;
      const int note = track.Note(track.ChordDegree(bar) + kChordTones[static_cast<std::size_t>(tone)]) + 24;
      const float hz = SynthWave::NoteToHz(static_cast<float>(note));
      const float stepHz = hz / kRate;
      const float leftGain = s % 2 == 0 ? 1.3f : 0.7f, rightGain = 2.0f - leftGain;
      std::size_t at = track.Wrap(static_cast<std::size_t>(bar) * track.bar() + static_cast<std::size_t>(s) * step);
      SynthFilter pluck;
      float phase = 0.0f, modulator = 0.0f, brightness = 1.0f, level = recipe.arpLevel;
      for (std::size_t i = 0; i < length; ++i, track.Next(at)) {
        phase += stepHz;
        float sample;
        if (recipe.bellArpeggio) {
          modulator += stepHz * 2.0f;
          sample = SynthWave::Sine(phase + 0.25f * brightness * SynthWave::Sine(modulator));
        } else {
          // The cutoff falls from 7 times the pitch towards the pitch itself. It is refreshed
          // every 32 samples, including sample 0, so the filter is set before its first use.
          if (i % 32 == 0) pluck.Set(hz * (1.0f + 6.0f * brightness), 0.8f);
          sample = pluck.Low(SynthWave::Saw(phase, stepHz));
        }
        const float ends = std::min(1.0f, static_cast<float>(length - i) / static_cast<float>(fade));
        sample *= level * ends * (i < 96 ? SynthWave::Rise(static_cast<float>(i), 96.0f) : 1.0f);
        left[at] += sample * leftGain;
        right[at] += sample * rightGain;
        level *= decay;
        brightness *= decay;
      }
    }
  }
  // Three echoes a dotted eighth apart, each quieter and from the other side.
  const std::size_t echo = 3 * track.bar() / 16;
  for (std::size_t i = 0; i < track.length; ++i) {
    // The length is added first because the indices are unsigned and would underflow near the
    // start. Three echoes span 9/16 of a bar, less than even a one-bar loop.
    const std::size_t e1 = track.Wrap(i + track.length - echo);
    const std::size_t e2 = track.Wrap(i + track.length - 2 * echo);
    const std::size_t e3 = track.Wrap(i + track.length - 3 * echo);
    track.left[i] += left[i] + 0.35f * right[e1] + 0.12f * left[e2] + 0.04f * right[e3];
    track.right[i] += right[i] + 0.35f * left[e1] + 0.12f * right[e2] + 0.04f * left[e3];
  }
}

void MusicSynthesizer::AddDrums(Track& track, const MusicRecipe& recipe) {
  const std::size_t sixteenth = track.beat / 4;
  // Drawn once, so the extra kick on the bar's last eighth is in every bar or in none.
  const bool pickup = _random.Value() < 0.5f;
  for (std::size_t at = 0; at < track.length; at += sixteenth) {
    const std::size_t position = (at / sixteenth) % 16;
    const bool kick = position == 0 || position == 8 || (pickup && position == 14);
    const bool snare = position == 4 || position == 12;
    const bool hat = position % 2 == 0;
    if (kick) {
      float phase = 0.0f, level = recipe.drumLevel;
      const float fall = DecayFactor(0.18f);
      float sweep = 1.0f;
      const float sweepFall = DecayFactor(0.03f);
      std::size_t to = at;
      for (std::size_t i = 0; i < static_cast<std::size_t>(0.35f * kRate); ++i, track.Next(to)) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch drops from 120 Hz towards 45 Hz; after 0.03 s it is near 73 Hz.
        phase += (45.0f + 75.0f * sweep) / kRate;
        track.Add(to, SynthWave::Sine(phase) * level * SynthWave::Rise(t, 0.0015f), 0.0f);
        level *= fall;
        sweep *= sweepFall;
      }
    }
    if (snare) {
      SynthFilter body(1800.0f, 0.8f);
      // The noise outlasts the 190 Hz tone, which gives only the knock at the start.
      float phase = 0.0f, noiseLevel = 0.45f * recipe.drumLevel, toneLevel = 0.3f * recipe.drumLevel;
      const float noiseFall = DecayFactor(0.09f), toneFall = DecayFactor(0.04f);
      std::size_t to = at;
      for (std::size_t i = 0; i < static_cast<std::size_t>(0.3f * kRate); ++i, track.Next(to)) {
        const float t = static_cast<float>(i) / kRate;
        phase += 190.0f / kRate;
        const float sample = body.Band(_random.Noise()) * noiseLevel + SynthWave::Sine(phase) * toneLevel;
        track.Add(to, sample * SynthWave::Rise(t, 0.001f), 0.1f);
        noiseLevel *= noiseFall;
        toneLevel *= toneFall;
      }
    }
    if (hat) {
      SynthFilter air(7500.0f, 0.7f);
      // Hats between the beats are twice as loud as those on them.
      float level = (position % 4 == 2 ? 0.16f : 0.08f) * recipe.drumLevel;
      const float fall = DecayFactor(0.025f);
      std::size_t to = at;
      for (std::size_t i = 0; i < static_cast<std::size_t>(0.12f * kRate); ++i, track.Next(to)) {
        track.Add(to, air.High(_random.Noise()) * level * SynthWave::Rise(static_cast<float>(i) / kRate, 0.0005f),
                  -0.25f);
        level *= fall;
      }
    }
  }
}
