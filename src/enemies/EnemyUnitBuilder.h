#pragma once

class GameObject;
class TemplateReader;

// The "EnemyUnit" template kind: a zombie object tagged "Enemy" on the zombie layer, with its
// body capsule, a flow-field navigation agent (cheap for large hordes chasing the few squad
// members) and the zombie behaviour carrying the template's fields.
class EnemyUnitBuilder {
 public:
  static GameObject* Build(const TemplateReader& data);
  static void Check(const TemplateReader& data);
};
