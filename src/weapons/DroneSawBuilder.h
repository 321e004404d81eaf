#pragma once

class GameObject;
class TemplateReader;

// Assembles the saw drone from its template: a toothed blade spinning flat above the ground under
// a hub, inside the cutting trigger with its sparks, and a trail behind it.
class DroneSawBuilder {
 public:
  static GameObject* Build(const TemplateReader& data);
  static void Check(const TemplateReader& data);
};
