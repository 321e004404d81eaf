#pragma once

#include "level_objects/DroppedItemData.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class DroppedItemScript;
class Light;
class Transform;

// How a pick-up looks: a low-poly shape in strong colours that reads at a glance — a skull with
// dark eye holes, a standing gold coin, a teal token, a red cross, a red and blue magnet, a gold
// chest — spinning and bobbing while it waits and spinning fast while it flies to the squad. An
// item with a light glows with the light's current intensity.
class DroppedItemLook : public Behaviour {
 public:
  static DroppedItemLook* Attach(GameObject* item, const DroppedItemData& data);

  void Awake() override;
  void LateUpdate() override;

 private:
  DroppedItemData _data;
  Ref<DroppedItemScript> _item;
  Ref<Transform> _model;
  Ref<Light> _light;
  float _spin = 0.0f;
  float _bobPhase = 0.0f;
};
