#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiLayout.h"

class Button;
class Canvas;
class GameObject;
class RectTransform;
class Transform;

// Lays out every enabled root canvas for one moment of the frame: the canvases in drawing order
// (world canvases first, then screen canvases; each by sorting order), each canvas's elements
// depth first (a parent before its children, siblings in order), with the alpha of canvas groups
// multiplied in. It can append the draw commands in that order, and it keeps the raycast targets
// in the same order, so the last target under a point is the one drawn on top.
//
// Targets point at objects as they were at Run; use them before anything is destroyed.
class UiLayoutPass {
 public:
  UiLayoutPass() { _buttons.reserve(64); }

  // Lays out anew; appends the draw commands to `drawList` when one is given.
  void Run(UiDrawList* drawList);
  // The topmost raycast target at a screen point as of the last Run, or nullptr.
  GameObject* Raycast(Vector2 screen) const;

  // A button laid out by the last Run on a canvas that takes input, in drawing order.
  struct ButtonEntry {
    Button* button;
    UiLayout layout;
  };
  const std::vector<ButtonEntry>& buttons() const { return _buttons; }

 private:
  struct CanvasEntry {
    Canvas* canvas;
    UiLayout layout;
    float depth;
  };
  struct Target {
    GameObject* object;
    UiLayout layout;
  };
  struct Inherited {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool raycasts = true;
  };

  void VisitChildren(Transform* parent, const UiLayout& layout, const Inherited& inherited, UiDrawList* drawList);
  void VisitElement(const RectTransform* rect, const UiLayout& layout, Inherited inherited, UiDrawList* drawList);

  std::vector<CanvasEntry> _canvases;
  std::vector<Target> _targets;
  std::vector<ButtonEntry> _buttons;
};
