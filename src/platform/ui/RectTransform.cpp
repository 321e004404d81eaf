/*
 * Turns anchors, pivot, offsets and local scale and rotation into a screen layout. LayoutIn does
 * one step from a parent's layout; ComputeLayout climbs to the root canvas and applies that step
 * on the way back down, and the size, bounds and point queries build on it. Nothing of a layout is
 * stored, so each query climbs again. Only the component lookup is cached, in parts().
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"

RectTransform* RectTransform::Create(std::string_view name, Transform* parent) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string_view name, RectTransform* parent) {
  // The conditional has type Transform*, so this calls the other overload even for a null parent.
  return Create(name, parent ? parent->transform() : nullptr);
}

void RectTransform::StretchToParent() {
  _anchorMin = {0.0f, 0.0f};
  _anchorMax = {1.0f, 1.0f};
  _sizeDelta = {};
  _anchoredPosition = {};
}

const RectTransform::Parts& RectTransform::parts() const {
  const auto& components = gameObject()->components();
  // The component count is the cache key. It starts at 0, which forces the first scan, since this
  // object holds at least this component.
  if (components.size() == _partsComponentCount) return _parts;
  _partsComponentCount = components.size();
  _parts = Parts{};
  for (const auto& c : components) {
    Behaviour* b = c.get();
    if (auto* canvas = dynamic_cast<Canvas*>(b)) {
      if (!_parts.canvas) _parts.canvas = canvas;
    } else if (auto* group = dynamic_cast<CanvasGroup*>(b)) {
      if (!_parts.group) _parts.group = group;
    } else if (auto* button = dynamic_cast<Button*>(b)) {
      if (!_parts.button) _parts.button = button;
    } else if (auto* raycaster = dynamic_cast<GraphicRaycaster*>(b)) {
      if (!_parts.raycaster) _parts.raycaster = raycaster;
    } else if (auto* graphic = dynamic_cast<Graphic*>(b)) {
      // There are two slots; further graphics are left out, so the layout pass neither draws them
      // nor records them as targets.
      if (_parts.graphicCount < 2) _parts.graphics[_parts.graphicCount++] = graphic;
    }
  }
  return _parts;
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  // The climb goes on past a match, so the outermost canvas wins.
  for (Transform* t = transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

UiLayout RectTransform::LayoutIn(const UiLayout& parent) const {
  UiLayout out;
  // In a parent 200 wide, anchors 0 to 1 with a sizeDelta of -20 give a width of 180; equal
  // anchors give a span of 0, leaving sizeDelta as the size.
  Vector2 anchorSpan = Vector2::Scale(_anchorMax - _anchorMin, parent.size);
  out.size = anchorSpan + _sizeDelta;
  Vector2 pivotInParent =
      parent.rectMin + Vector2::Scale(_anchorMin, parent.size) + Vector2::Scale(_pivot, anchorSpan) + _anchoredPosition;
  out.origin = parent.LocalToScreen(pivotInParent);
  out.rectMin = -Vector2::Scale(_pivot, out.size);

  const Transform* t = transform();
  Vector2 ax = parent.axisX;
  Vector2 ay = parent.axisY;
  Quaternion rotation = t->localRotation();
  if (!(rotation == Quaternion::identity())) {
    float radians = rotation.eulerAngles().z * Mathf::Deg2Rad;
    float c = std::cos(radians);
    float s = std::sin(radians);
    // At 90 degrees c is 0 and s is 1, so x takes the parent's y axis and y its negated x axis: a
    // counter-clockwise turn.
    Vector2 rx = ax * c + ay * s;
    Vector2 ry = ay * c - ax * s;
    ax = rx;
    ay = ry;
  }
  Vector3 scale = t->localScale();
  // Scaling after the turn acts along the element's own axes. The origin is left alone, so the
  // pivot stays put, while children inherit the scale through these axes.
  out.axisX = ax * scale.x;
  out.axisY = ay * scale.y;
  return out;
}

bool RectTransform::ComputeLayout(UiLayout* out) const {
  const Parts& p = parts();
  // A root canvas ends the recursion, as its rectangle does not come from a parent.
  if (p.canvas && p.canvas->isRootCanvas()) return p.canvas->ComputeRootLayout(out);
  RectTransform* parent = parentRect();
  if (!parent) return false;
  UiLayout parentLayout;
  if (!parent->ComputeLayout(&parentLayout)) return false;
  *out = LayoutIn(parentLayout);
  return true;
}

Vector2 RectTransform::rectSize() const {
  UiLayout layout;
  return ComputeLayout(&layout) ? layout.size : Vector2{};
}

UiRect RectTransform::screenRect() const {
  UiLayout layout;
  return ComputeLayout(&layout) ? layout.ScreenBounds() : UiRect{};
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2* local) const {
  UiLayout layout;
  return ComputeLayout(&layout) && layout.ScreenToLocal(screen, local);
}
