#pragma once

class GameObject;
class TemplateReader;

// Assembles the shooter drone from its template: a hull with two arms, a rotor spinning at the
// end of each, a gun under the nose with its muzzle, and a puff that plays when it is set.
class DroneShooterBuilder {
 public:
  static GameObject* Build(const TemplateReader& data);
  static void Check(const TemplateReader& data);
};
