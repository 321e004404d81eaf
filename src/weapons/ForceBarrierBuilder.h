#pragma once

class GameObject;
class TemplateReader;

// Assembles a barrier or a wave of fire from its template: glowing rings on the ground and at
// waist height (one unit across, scaled to the radius) and, for a barrier, the trigger that
// finds the zombies inside it.
class ForceBarrierBuilder {
 public:
  static GameObject* Build(const TemplateReader& data);
  static void Check(const TemplateReader& data);
};
