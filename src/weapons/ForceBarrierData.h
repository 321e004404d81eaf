#pragma once

#include "platform/math/Color.h"

class TemplateReader;

// The designer-set fields of a barrier (assets/templates/Barriers/ForceBarrier*.json): the ring
// round the squad, or the wave of fire that spreads from a unit. Lengths are world units (true
// distances), times seconds.
struct ForceBarrierData {
  bool _waveOfFire = false;
  float _radius = 4.5f;                        // the barrier's radius, or how far the wave spreads
  float _damageValue = 50.0f;                  // the wave's damage to every zombie it passes
  float _expandDuration = 0.9f;                // seconds the wave takes to spread
  Color _color{0.55f, 0.4f, 1.0f, 0.75f};      // a damaging barrier, or the wave
  Color _slowColor{0.3f, 0.85f, 1.0f, 0.75f};  // a barrier that only slows

  static ForceBarrierData Read(const TemplateReader& data);
};
