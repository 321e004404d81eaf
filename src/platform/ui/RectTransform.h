#pragma once

#include <cstddef>
#include <string_view>

#include "platform/math/Vector2.h"
#include "platform/object/Behaviour.h"
#include "platform/ui/UiLayout.h"

class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;

// The rectangle of an interface element, laid out inside its parent's rectangle in reference
// pixels (the canvas scales them to the screen).
//
// The anchors (0..1 of the parent's rectangle) give the anchor rectangle; the element's size is
// the anchor rectangle's size plus sizeDelta; its pivot (0..1 of its own rectangle) sits at the
// point of the anchor rectangle named by the pivot, moved by anchoredPosition. The GameObject's
// Transform contributes its local scale (about the pivot) and its rotation about the view axis;
// its local position is not used. A canvas's own rectangle is set by the canvas.
class RectTransform : public Behaviour {
 public:
  // The interface components found on this element's object, refreshed when components are added.
  struct Parts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    Graphic* graphics[2] = {nullptr, nullptr};
    int graphicCount = 0;
  };

  // A new object with a RectTransform, a child of `parent` when one is given.
  static RectTransform* Create(std::string_view name, Transform* parent = nullptr);
  static RectTransform* Create(std::string_view name, RectTransform* parent);

  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  Vector2 pivot() const { return _pivot; }
  Vector2 anchoredPosition() const { return _anchoredPosition; }
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(Vector2 v) { _anchorMin = v; }
  void SetAnchorMax(Vector2 v) { _anchorMax = v; }
  void SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
  }
  void SetPivot(Vector2 v) { _pivot = v; }
  void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
  void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
  // Anchors at both corners of the parent and no size difference: fills the parent.
  void StretchToParent();

  // The root canvas this element is drawn by, or nullptr when it is under none.
  Canvas* canvas() const;
  RectTransform* parentRect() const;

  // Where the element sits on the screen now; false when it is under no canvas or its world
  // canvas is behind the camera.
  bool ComputeLayout(UiLayout* out) const;
  // The element's size in reference pixels (0 when it cannot be laid out).
  Vector2 rectSize() const;
  // The axis-aligned screen rectangle around the element, in pixels (empty when not laid out).
  UiRect screenRect() const;
  // A screen point in the element's local coordinates (reference pixels from its pivot).
  bool ScreenPointToLocal(Vector2 screen, Vector2* local) const;

  // The layout of this element inside its parent's layout.
  UiLayout LayoutIn(const UiLayout& parent) const;

  const Parts& parts() const;

 private:
  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition{};
  Vector2 _sizeDelta{100.0f, 100.0f};
  mutable Parts _parts;
  mutable std::size_t _partsComponentCount = 0;
};
