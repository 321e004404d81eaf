#pragma once

class GameObject;
class TemplateReader;

// Assembles a bullet from its template: a glowing slug with a trail.
class BulletBuilder {
 public:
  static GameObject* Build(const TemplateReader& data);
  static void Check(const TemplateReader& data);
};
