#pragma once

#include "platform/math/Mathf.h"
#include "platform/object/Behaviour.h"

// Settings shared by an element and everything below it: the alpha multiplies down the
// hierarchy; a group that is not interactable makes the buttons below it ignore clicks (they
// still catch the pointer); a group that does not block raycasts lets the pointer pass through
// its elements to whatever lies underneath. A disabled group has no effect.
class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};
