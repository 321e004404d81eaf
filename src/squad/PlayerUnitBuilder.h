#pragma once

class GameObject;
class TemplateReader;

// Assembles a squad unit from its template: the root with the unit, its navigation agent and its
// detection volume; the body (tagged "Player") with its collider; the model with the class's
// figure, weapon and muzzle; for a rifleman the laser sight.
class PlayerUnitBuilder {
 public:
  static GameObject* Build(const TemplateReader& data);
  static void Check(const TemplateReader& data);
};
