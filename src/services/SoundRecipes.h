#pragma once

#include <vector>

// The few numbers each synthesised sound is made from. Times in seconds, pitches in Hz,
// levels 0..1 (relative: every sound is peak-normalised at the end).

// A gunshot: a crack of bright noise, a body of noise whose low-pass closes, a thump falling in
// pitch, and a soft tail that stands for the room.
struct ShotRecipe {
  float seconds = 0.35f;
  float crackLevel = 0.5f;  // the first few milliseconds of bright noise
  float bodyCutoffStart = 6000.0f;
  float bodyCutoffEnd = 600.0f;
  float bodyDecay = 0.05f;  // time constant of the body's level and of its cutoff's fall
  float thumpStartHz = 160.0f;
  float thumpEndHz = 55.0f;
  float thumpDecay = 0.05f;
  float thumpLevel = 0.5f;
  float tailLevel = 0.15f;
  float tailDecay = 0.15f;
  float tailCutoff = 1500.0f;
};

// An explosion or a crash: a long roar of closing low-passed noise over a falling sub tone,
// with struck metal ringing and debris rattling when asked for.
struct BlastRecipe {
  float seconds = 1.4f;
  float cutoffStart = 3000.0f;
  float cutoffEnd = 150.0f;
  float decay = 0.35f;
  float subStartHz = 70.0f;
  float subEndHz = 35.0f;
  float subLevel = 0.8f;
  float subDecay = 0.4f;
  float metalLevel = 0.0f;
  float metalHz = 380.0f;  // lowest ringing partial
  float debrisLevel = 0.0f;
};

// A body being hit: a short falling tone, a burst of dull noise and a wet squelch.
struct ImpactRecipe {
  float seconds = 0.16f;
  float toneHz = 130.0f;
  float toneEndHz = 70.0f;
  float toneLevel = 0.6f;
  float noiseCutoff = 900.0f;
  float noiseLevel = 0.5f;
  float decay = 0.035f;
  float squelchLevel = 0.0f;
};

// A throat: a buzzing source gliding in pitch through two vowel formants, with breath.
struct VoiceRecipe {
  float seconds = 0.9f;
  float pitchHz = 85.0f;
  float pitchEndHz = 70.0f;
  float vibratoHz = 5.0f;
  float vibratoDepth = 0.03f;  // fraction of the pitch
  float formant1 = 550.0f;
  float formant2 = 1000.0f;
  float attack = 0.12f;
  float release = 0.3f;
  float breath = 0.15f;
  float roughness = 0.3f;  // slow random wobble of the level
};

enum class ChimeTimbre { Bell, Soft, Pluck };

struct ChimeNote {
  float start = 0.0f;
  float hz = 880.0f;
  float level = 1.0f;
};

// Tuned notes: pick-ups, level-up, cards, a freed survivor.
struct ChimeRecipe {
  std::vector<ChimeNote> notes;
  ChimeTimbre timbre = ChimeTimbre::Bell;
  float decay = 0.25f;      // each note's time constant
  float brightness = 1.0f;  // FM depth (bell), cutoff scale (pluck)
  float shimmer = 0.0f;     // a quiet octave above, slightly detuned
  float seconds = 0.6f;
};

// A rising whoosh: band-passed noise and a tone sweeping together (the magnet).
struct SweepRecipe {
  float seconds = 0.5f;
  float startHz = 300.0f;
  float endHz = 1400.0f;
  float noiseLevel = 0.6f;
  float toneLevel = 0.4f;
};

// An engine at idle-to-cruise, as a loop whose end joins its start.
struct EngineRecipe {
  float seconds = 1.0f;
  float firingHz = 42.0f;
  float rumbleLevel = 0.3f;
  float brightness = 900.0f;  // low-pass cutoff of the exhaust note
};

// A siren wailing up and down, as a loop of whole wails.
struct SirenRecipe {
  float periodSeconds = 2.0f;
  int periods = 1;
  float centreHz = 750.0f;
  float swingHz = 180.0f;
};

// A short tuned knock: the countdown tick, the interface click.
struct TickRecipe {
  float seconds = 0.06f;
  float hz = 1500.0f;
  float decay = 0.012f;
  float clickLevel = 0.3f;
};
