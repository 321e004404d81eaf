/*
 * Works out where a canvas lies on the screen: a screen canvas from the screen size and its scale
 * factor, a world canvas by projecting its object's position through a camera. Either way the
 * layout's size and rectMin are in the canvas's own units, while origin and axes carry them to
 * screen pixels. OnEnable and OnDisable keep the shared list of enabled canvases.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiProjection.h"

Canvas* Canvas::Create(std::string_view name, RenderMode mode) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  Canvas* canvas = go->AddComponent<Canvas>();
  canvas->SetRenderMode(mode);
  if (mode == RenderMode::ScreenSpaceOverlay) go->AddComponent<GraphicRaycaster>();
  return canvas;
}

void Canvas::Awake() {
  // Covers canvases added without Create, which adds the RectTransform itself beforehand.
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { s_enabled.push_back(this); }

void Canvas::OnDisable() { s_enabled.erase(std::remove(s_enabled.begin(), s_enabled.end(), this), s_enabled.end()); }

Camera* Canvas::worldCamera() const {
  Camera* camera = _worldCamera.get();
  return camera ? camera : Camera::main();
}

float Canvas::scaleFactor() const {
  float w = static_cast<float>(Screen::width()) / std::max(_referenceResolution.x, 1.0f);
  float h = static_cast<float>(Screen::height()) / std::max(_referenceResolution.y, 1.0f);
  if (_scaleMode == ScaleMode::Expand) return std::min(w, h);
  float match = Mathf::Clamp01(_matchWidthOrHeight);
  // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, where a plain
  // average would give 1.25.
  return std::exp2(Mathf::LerpUnclamped(std::log2(w), std::log2(h), match));
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so its own canvas does not count; a disabled canvas above still does.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

bool Canvas::ComputeRootLayout(UiLayout* out) const {
  UiProjection projection;
  bool hasCamera = _renderMode == RenderMode::WorldSpace && UiProjection::FromCamera(worldCamera(), &projection);
  float depth = 0.0f;
  return ComputeRootLayout(hasCamera ? &projection : nullptr, out, &depth);
}

bool Canvas::ComputeRootLayout(const UiProjection* projection, UiLayout* out, float* depth) const {
  *depth = 0.0f;
  if (_renderMode == RenderMode::ScreenSpaceOverlay) {
    float s = scaleFactor();
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // On a 1080 x 2400 screen with the 540 x 960 reference, Expand gives s = 2, so size is 540 x
    // 1200, rectMin (-270, -600) and origin (540, 1200).
    out->size = screen / s;
    out->rectMin = out->size * -0.5f;
    out->origin = screen * 0.5f;
    out->axisX = {s, 0.0f};
    out->axisY = {0.0f, s};
    return true;
  }

  if (!projection) return false;
  const Transform* t = transform();
  Vector2 screenPoint;
  if (!projection->Project(t->position(), &screenPoint, depth)) return false;
  float s = t->lossyScale().x * projection->PixelsPerUnit(*depth);
  Vector2 ax{s, 0.0f};
  Vector2 ay{0.0f, s};
  Quaternion rotation = t->rotation();
  // Without rotation the axes stay exact and the trigonometry is skipped.
  if (!(rotation == Quaternion::identity())) {
    float radians = rotation.eulerAngles().z * Mathf::Deg2Rad;
    float c = std::cos(radians);
    float sn = std::sin(radians);
    ax = {s * c, s * sn};
    // Stays perpendicular to `ax` and equally long, so a roll never skews the canvas: 90 degrees
    // gives ax = (0, s) and ay = (-s, 0).
    ay = {-s * sn, s * c};
  }
  const RectTransform* rect = GetComponent<RectTransform>();
  Vector2 size = rect ? rect->sizeDelta() : Vector2{};
  Vector2 pivot = rect ? rect->pivot() : Vector2{0.5f, 0.5f};
  out->size = size;
  // Puts the pivot on the projected point: size (100, 20) with pivot (0.5, 0) starts at (-50, 0).
  out->rectMin = -Vector2::Scale(pivot, size);
  out->origin = screenPoint;
  out->axisX = ax;
  out->axisY = ay;
  return true;
}
