/*
 * Renders each effect sample by sample into a float buffer by mixing oscillators with filtered
 * noise. Envelopes and sweeps are mostly running values multiplied once per sample by a
 * DecayFactor, so a long sound costs no exponentials inside its loop. One-shots finish with
 * FadeOutEnd, while the two loops render some extra samples and hand them to FoldLoop. Noise and
 * variation come from the shared _random, so changing the order of calls, or the number of draws
 * in one sound, changes the sounds made after it. ToPcm16 is a separate last step that sets the
 * loudness.
 */
#include "services/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.h"
#include "services/SynthFilter.h"
#include "services/SynthWave.h"

namespace {

constexpr float kRate = static_cast<float>(AudioFormat::kSampleRate);
constexpr int kControlStep = 32;  // samples between cutoff updates of a sweeping filter
constexpr float kEndFadeSeconds = 0.006f;

// The floor of one millisecond keeps a zero or negative duration from reaching the unsigned cast.
// Fractions of a frame are cut off.
std::size_t Frames(float seconds) { return static_cast<std::size_t>(std::max(seconds, 0.001f) * kRate); }

// The factor that makes a level fall to 1/e in `seconds` when applied every sample.
float DecayFactor(float seconds) { return std::exp(-1.0f / (std::max(seconds, 1e-4f) * kRate)); }

}  // namespace

// Three of the four layers filter the same noise value, so a frame takes one random draw; the
// fourth is a sine whose pitch falls.
std::vector<float> SoundSynthesizer::Shot(const ShotRecipe& r) {
  std::vector<float> out(Frames(r.seconds));
  SynthFilter crack(5000.0f, 0.7f), body, tail(r.tailCutoff, 0.6f);
  float phase = 0.0f, bodyLevel = 1.0f, thumpLevel = r.thumpLevel, tailLevel = r.tailLevel, crackLevel = r.crackLevel;
  float cutoffSweep = 1.0f, pitchSweep = 1.0f;
  const float bodyFall = DecayFactor(r.bodyDecay), thumpFall = DecayFactor(r.thumpDecay);
  const float tailFall = DecayFactor(r.tailDecay), crackFall = DecayFactor(0.0015f);
  // The cutoff settles half as fast as the body's level falls, so the body is still changing
  // colour as it dies. The thump's pitch settles faster than its level, so it gets near thumpEndHz
  // while still audible.
  const float cutoffFall = DecayFactor(2.0f * r.bodyDecay), pitchFall = DecayFactor(0.7f * r.thumpDecay);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The sweep starts at 1 and decays towards 0, moving the cutoff from start to end: with 4000
    // and 400 Hz, a sweep of 0.5 gives 2200 Hz. The pass at i = 0 also replaces the filter's
    // default cutoff before the first sample.
    if (i % kControlStep == 0) body.Set(r.bodyCutoffEnd + (r.bodyCutoffStart - r.bodyCutoffEnd) * cutoffSweep, 0.9f);
    const float noise = _random.Noise();
    // Phase is summed step by step, because computing it as pitch times t would make it jump while
    // the pitch moves.
    phase += (r.thumpEndHz + (r.thumpStartHz - r.thumpEndHz) * pitchSweep) / kRate;
    cutoffSweep *= cutoffFall;
    pitchSweep *= pitchFall;
    const float s = crack.High(noise) * crackLevel + body.Low(noise) * bodyLevel * SynthWave::Rise(t, 0.0008f) +
                    SynthWave::Sine(phase) * thumpLevel * SynthWave::Rise(t, 0.001f) +
                    tail.Low(noise) * tailLevel * SynthWave::Rise(t, 0.006f);
    // The crack has no rise of its own, so this one over the whole mix makes the first sample
    // zero.
    out[i] = s * SynthWave::Rise(t, 0.0003f);
    bodyLevel *= bodyFall;
    thumpLevel *= thumpFall;
    tailLevel *= tailFall;
    crackLevel *= crackFall;
  }
  // The decaying levels approach zero without reaching it, so the cut at the buffer's end would
  // click without this fade.
  FadeOutEnd(out, kEndFadeSeconds);
  return out;
}

std::vector<float> SoundSynthesizer::Blast(const BlastRecipe& r) {
  std::vector<float> out(Frames(r.seconds));
  SynthFilter roar, rumble(200.0f, 0.6f), debris(2500.0f, 1.5f);
  constexpr int kPartials = 5;
  // The upper ratios are not whole multiples of the first, so the partials do not blend into one
  // harmonic note.
  constexpr float kRatios[kPartials] = {1.0f, 2.76f, 5.40f, 8.93f, 13.34f};
  float partialPhase[kPartials] = {};
  float partialLevel[kPartials];
  float partialFall[kPartials];
  for (int p = 0; p < kPartials; ++p) {
    // These draws are made even when metalLevel is 0 and the partials are skipped below, so that
    // level does not shift the noise that follows.
    partialLevel[p] = r.metalLevel / static_cast<float>(p + 1) * _random.Range(0.7f, 1.0f);
    // Higher partials die sooner: for p = 4 the divisor is 2.2, which gives time constants of
    // about 0.11 to 0.36 s.
    partialFall[p] = DecayFactor(_random.Range(0.25f, 0.8f) / (1.0f + 0.3f * static_cast<float>(p)));
  }
  float level = 1.0f, subLevel = r.subLevel, subPhase = 0.0f, debrisEnvelope = 0.0f, cutoffSweep = 1.0f;
  const float fall = DecayFactor(r.decay), subFall = DecayFactor(r.subDecay), debrisFall = DecayFactor(0.006f);
  const float cutoffFall = DecayFactor(0.5f * r.decay);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    if (i % kControlStep == 0) roar.Set(r.cutoffEnd + (r.cutoffStart - r.cutoffEnd) * cutoffSweep, 0.8f);
    cutoffSweep *= cutoffFall;
    const float noise = _random.Noise();
    // The sub tone falls with the same time constant as its level.
    subPhase += (r.subEndHz + (r.subStartHz - r.subEndHz) * subLevel / r.subLevel) / kRate;
    float s = roar.Low(noise) * level * 1.5f + rumble.Low(noise) * level * 2.0f + SynthWave::Sine(subPhase) * subLevel;
    for (int p = 0; p < kPartials && r.metalLevel > 0.0f; ++p) {
      partialPhase[p] += r.metalHz * kRatios[p] / kRate;
      s += SynthWave::Sine(partialPhase[p]) * partialLevel[p];
      partialLevel[p] *= partialFall[p];
    }
    // The chance is per sample and shrinks with time: at t = 0.5 it is 0.0006. The random draw
    // comes last in the condition, so it is made only inside the time window and with debris
    // switched on. A new hit replaces the envelope and does not add to it.
    if (r.debrisLevel > 0.0f && t > 0.08f && t < 0.9f && _random.Value() < 0.0012f * (1.0f - t))
      debrisEnvelope = r.debrisLevel * _random.Range(0.3f, 1.0f);
    s += debris.Band(noise) * debrisEnvelope;
    debrisEnvelope *= debrisFall;
    out[i] = s * SynthWave::Rise(t, 0.002f);
    level *= fall;
    subLevel *= subFall;
  }
  FadeOutEnd(out, 0.05f);
  return out;
}

std::vector<float> SoundSynthesizer::Impact(const ImpactRecipe& r) {
  std::vector<float> out(Frames(r.seconds));
  SynthFilter dull(r.noiseCutoff, 0.7f), squelch;
  float phase = 0.0f, level = 1.0f, squelchSweep = 1.0f, squelchLevel = r.squelchLevel;
  const float fall = DecayFactor(r.decay), squelchSweepFall = DecayFactor(0.03f),
              squelchFall = DecayFactor(2.0f * r.decay);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The band slides from 1800 Hz towards 400 Hz and passes about 915 Hz after 0.03 s.
    if (i % kControlStep == 0) squelch.Set(400.0f + 1400.0f * squelchSweep, 4.0f);
    const float noise = _random.Noise();
    // The tone falls with the same time constant as the level.
    phase += (r.toneEndHz + (r.toneHz - r.toneEndHz) * level) / kRate;
    const float s = SynthWave::Sine(phase) * r.toneLevel + dull.Low(noise) * r.noiseLevel * 2.0f +
                    squelch.Band(noise) * squelchLevel;
    // The squelch is scaled by its own level and by this one, so it falls faster than the rest:
    // with a decay of 0.09 s its effective time constant is 0.06 s.
    out[i] = s * level * SynthWave::Rise(t, 0.001f);
    level *= fall;
    squelchSweep *= squelchSweepFall;
    squelchLevel *= squelchFall;
  }
  FadeOutEnd(out, kEndFadeSeconds);
  return out;
}

// A sawtooth excites two narrow bands at the formants, noise through a wider band adds breath, and
// a low-pass softens the sum.
std::vector<float> SoundSynthesizer::Voice(const VoiceRecipe& r) {
  std::vector<float> out(Frames(r.seconds));
  SynthFilter low(r.formant1, 5.0f), high(r.formant2, 6.0f), breath(r.formant2 * 1.3f, 1.2f), smooth(2600.0f, 0.6f);
  // The random starting point of the vibrato makes repeated renders of one recipe differ.
  float phase = 0.0f, vibrato = _random.Value(), wobble = 1.0f, wobbleTarget = 1.0f;
  const float releaseStart = r.seconds - r.release;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    if (i % 1200 == 0) wobbleTarget = 1.0f - r.roughness * _random.Value();
    // The level glides to its target so that a new target does not click; it covers about 83% of
    // the gap in the 1200 samples before the next one.
    wobble += (wobbleTarget - wobble) * 0.0015f;
    vibrato += r.vibratoHz / kRate;
    const float glide = t / r.seconds;
    const float pitch =
        (r.pitchHz + (r.pitchEndHz - r.pitchHz) * glide) * (1.0f + r.vibratoDepth * SynthWave::Sine(vibrato));
    const float step = pitch / kRate;
    phase += step;
    const float source = SynthWave::Saw(phase, step);
    const float noise = _random.Noise();
    const float s = low.Band(source) * 1.0f + high.Band(source) * 0.6f + breath.Band(noise) * r.breath;
    // The ramp is squared below, so halfway through the release the gain is 0.25. The clamp
    // matters because squaring a negative value would bring the sound back up.
    const float release = t > releaseStart ? std::max(0.0f, 1.0f - (t - releaseStart) / r.release) : 1.0f;
    out[i] = smooth.Low(s) * SynthWave::Rise(t, r.attack) * release * release * wobble;
  }
  FadeOutEnd(out, kEndFadeSeconds);
  return out;
}

// Notes are rendered one after another and added into the same buffer, so they may overlap. A note
// that starts past the end writes nothing.
std::vector<float> SoundSynthesizer::Chime(const ChimeRecipe& r) {
  std::vector<float> out(Frames(r.seconds));
  const float fall = DecayFactor(r.decay);
  const std::size_t attack = Frames(0.002f);
  for (const ChimeNote& note : r.notes) {
    // Frames has a floor, so a note with start 0 begins one millisecond in.
    const std::size_t first = Frames(note.start);
    const float step = note.hz / kRate;
    SynthFilter pluck;
    float carrier = 0.0f, modulator = 0.0f, octave = _random.Value(), fading = 1.0f;
    for (std::size_t i = first; i < out.size() && fading > 1e-3f; ++i) {
      carrier += step;
      float s = 0.0f;
      switch (r.timbre) {
        case ChimeTimbre::Bell:
          // The modulation depth follows the fading level, so the bell's overtones die away first
          // and leave nearly a plain sine.
          modulator += step * 3.5f;
          s = SynthWave::Sine(carrier + r.brightness * 0.3f * fading * SynthWave::Sine(modulator));
          break;
        case ChimeTimbre::Soft: s = SynthWave::Sine(carrier) + 0.25f * SynthWave::Triangle(2.0f * carrier); break;
        case ChimeTimbre::Pluck:
          // Counting from the note's own first frame makes its first sample set the cutoff. With
          // 440 Hz and brightness 0.5 it starts at 2200 Hz and is down to 1320 Hz when the level
          // has halved.
          if ((i - first) % kControlStep == 0) pluck.Set(note.hz * (1.0f + 8.0f * r.brightness * fading), 0.8f);
          s = pluck.Low(SynthWave::Saw(carrier, step));
          break;
      }
      if (r.shimmer > 0.0f) {
        // Slightly off the exact octave, so it beats slowly against an overtone at twice the
        // pitch: about 1.3 times a second for a 440 Hz note.
        octave += step * 2.003f;
        s += r.shimmer * SynthWave::Sine(octave);
      }
      const std::size_t age = i - first;
      const float rise = age < attack ? SynthWave::Rise(static_cast<float>(age), static_cast<float>(attack)) : 1.0f;
      out[i] += s * note.level * fading * rise;
      fading *= fall;
    }
  }
  FadeOutEnd(out, kEndFadeSeconds);
  return out;
}

std::vector<float> SoundSynthesizer::Sweep(const SweepRecipe& r) {
  std::vector<float> out(Frames(r.seconds));
  SynthFilter band;
  float phase = 0.0f, hz = r.startHz;
  // A constant ratio per sample covers equal musical intervals in equal times: from 100 to 1600 Hz
  // the midpoint is 400 Hz. Both ends must be above zero.
  const float climb = std::pow(r.endHz / r.startHz, 1.0f / static_cast<float>(out.size()));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float along = t / r.seconds;
    hz *= climb;
    if (i % kControlStep == 0) band.Set(hz, 2.5f);
    phase += hz / kRate;
    // The factor 1.15 puts the peak at about 43% of the sound and brings the envelope down to zero
    // at about 87%, where the clamp holds it.
    const float envelope = std::sin(3.14159265f * std::min(1.0f, along * 1.15f));
    out[i] =
        (band.Band(_random.Noise()) * r.noiseLevel * 2.0f + SynthWave::Sine(phase) * r.toneLevel) * envelope * envelope;
  }
  FadeOutEnd(out, kEndFadeSeconds);
  return out;
}

std::vector<float> SoundSynthesizer::Tick(const TickRecipe& r) {
  std::vector<float> out(Frames(r.seconds));
  SynthFilter click(4000.0f, 0.7f);
  float phase = 0.0f, level = 1.0f, clickLevel = r.clickLevel;
  const float fall = DecayFactor(r.decay), clickFall = DecayFactor(0.0008f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += r.hz / kRate;
    // The click's level falls within about a millisecond, leaving the sine to ring at the recipe's
    // own decay.
    out[i] = (SynthWave::Sine(phase) * level + click.High(_random.Noise()) * clickLevel) * SynthWave::Rise(t, 0.0005f);
    level *= fall;
    clickLevel *= clickFall;
  }
  FadeOutEnd(out, 0.004f);
  return out;
}

std::vector<float> SoundSynthesizer::EngineLoop(const EngineRecipe& r) {
  const std::size_t length = Frames(r.seconds);
  const std::size_t overlap = Frames(0.08f);
  std::vector<float> out(length + overlap);
  // Whole cycles of the firing note fit the loop, so the note itself joins without a seam.
  const float cycles = std::max(1.0f, std::round(r.firingHz * static_cast<float>(length) / kRate));
  // The pitch is moved to the nearest one that fits: 30.3 Hz in a 2 s loop is 60.6 cycles, rounded
  // to 61, so the note plays at 30.5 Hz.
  const float firing = cycles * kRate / static_cast<float>(length);
  constexpr int kHarmonics = 8;
  float harmonicPhase[kHarmonics];
  float harmonicLevel[kHarmonics];
  for (int h = 0; h < kHarmonics; ++h) {
    // Random starting phases keep the harmonics from all peaking at the same moment.
    harmonicPhase[h] = _random.Value();
    harmonicLevel[h] = 1.0f / std::pow(static_cast<float>(h + 1), 1.1f);
  }
  SynthFilter exhaust(r.brightness, 0.9f), rumble(180.0f, 0.7f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float note = 0.0f;
    for (int h = 0; h < kHarmonics; ++h)
      note += SynthWave::Sine(harmonicPhase[h] + firing * static_cast<float>(h + 1) * t) * harmonicLevel[h];
    // This runs at half the firing rate, so cycles alternate between stronger and weaker.
    const float uneven = 1.0f + 0.25f * SynthWave::Sine(0.5f * firing * t);
    out[i] = exhaust.Low(note * uneven) + rumble.Low(_random.Noise()) * r.rumbleLevel * 3.0f;
  }
  // The noise does not repeat after length samples, so the rumble needs the crossfade even though
  // the note fits.
  FoldLoop(out, length, overlap);
  return out;
}

std::vector<float> SoundSynthesizer::SirenLoop(const SirenRecipe& r) {
  const std::size_t length = Frames(r.periodSeconds * static_cast<float>(std::max(r.periods, 1)));
  const std::size_t overlap = Frames(0.05f);
  std::vector<float> out(length + overlap);
  // The wail is a sine of the pitch, so the phase gained over a period is centre × period: a
  // whole number of cycles keeps the tone continuous across the loop point.
  const float period = r.periodSeconds;
  // For example, 500.2 Hz over a 3 s period is 1500.6 cycles, rounded to 1501, which gives about
  // 500.33 Hz. The swing needs no rounding, as its share of the phase returns to zero after each
  // period.
  const float centre = std::round(r.centreHz * period) / period;
  SynthFilter soften(2400.0f, 0.6f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float wail = -std::cos(2.0f * 3.14159265f * t / period);
    const float phase =
        centre * t + r.swingHz * period / (2.0f * 3.14159265f) * std::sin(2.0f * 3.14159265f * t / period);
    const float s = SynthWave::Triangle(phase) + 0.3f * SynthWave::Sine(2.0f * phase);
    out[i] = soften.Low(s) * (0.8f + 0.2f * wail);
  }
  FoldLoop(out, length, overlap);
  return out;
}

std::vector<int16_t> SoundSynthesizer::ToPcm16(const std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // Quiet input is raised as well as loud input lowered: with peak 0.8 and a loudest sample of 2.0
  // the scale is 13106.8, so that sample becomes 26214. Silent input gets scale 0, which avoids
  // dividing by zero.
  const float scale = loudest > 0.0f ? std::min(peak, 0.99f) / loudest * 32767.0f : 0.0f;
  std::vector<int16_t> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float v = samples[i] * scale;
    // The cast cuts towards zero, so half a step is added away from zero first to round to the
    // nearest value.
    out[i] = static_cast<int16_t>(v >= 0.0f ? v + 0.5f : v - 0.5f);
  }
  return out;
}

// The first sample becomes samples[length], the natural successor of the last one kept, and the
// original start takes over linearly from there. The clamp keeps reads inside the buffer.
void SoundSynthesizer::FoldLoop(std::vector<float>& samples, std::size_t length, std::size_t overlap) {
  overlap = std::min(overlap, samples.size() > length ? samples.size() - length : 0);
  for (std::size_t i = 0; i < overlap; ++i) {
    const float in = static_cast<float>(i) / static_cast<float>(overlap);
    samples[i] = samples[i] * in + samples[length + i] * (1.0f - in);
  }
  samples.resize(length);
}

// Works backwards from the last sample, which gets gain 0: with n = 4 the gains from the end are
// 0, 0.0625, 0.25 and 0.5625. A buffer shorter than the fade is faded over its whole length.
void SoundSynthesizer::FadeOutEnd(std::vector<float>& samples, float seconds) {
  const std::size_t n = std::min(samples.size(), Frames(seconds));
  for (std::size_t i = 0; i < n; ++i) {
    const float left = static_cast<float>(i) / static_cast<float>(n);
    samples[samples.size() - 1 - i] *= left * left;
  }
}
