#pragma once

class GameObject;
class TemplateReader;

// The "Effect" template kind: a pooled particle effect with the effect behaviour carrying the
// template's fields.
class EffectBuilder {
 public:
  static GameObject* Build(const TemplateReader& data);
  static void Check(const TemplateReader& data);
};
