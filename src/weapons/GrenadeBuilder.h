#pragma once

class GameObject;
class TemplateReader;

// Assembles a grenade from its template: the tumbling mesh, the area marker it grows on the
// ground where it will land, its trail and its blast.
class GrenadeBuilder {
 public:
  static GameObject* Build(const TemplateReader& data);
  static void Check(const TemplateReader& data);
};
