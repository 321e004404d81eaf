#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiLayout.h"

struct UiProjection;

// The root of a tree of interface elements, drawn over the 3D scene.
//
// Screen canvases cover the screen; their layout is made for the reference resolution (portrait
// 540 x 960) and scaled to the real screen: MatchWidthOrHeight blends the width and height ratios
// (0 follows the width, 1 the height, geometrically in between), Expand takes the smaller ratio
// so that the whole reference area always fits. Screen canvases draw in ascending sortingOrder.
//
// World canvases hang at their object's world position and face the camera: their rectangle is
// their RectTransform's size, one reference pixel is the object's world scale (x) in world units,
// and the object's rotation about its z axis rolls them on the screen. They draw behind every
// screen canvas, in ascending sortingOrder and farther ones first, and vanish behind the camera.
//
// A disabled canvas draws nothing and takes no input. Input reaches a canvas only through an
// enabled GraphicRaycaster on its object. A canvas below another canvas draws as part of it; it
// still hides its elements when disabled, and its own raycaster, if it has one, governs them.
class Canvas : public Behaviour {
 public:
  enum class RenderMode : uint8_t { ScreenSpaceOverlay, WorldSpace };
  enum class ScaleMode : uint8_t { MatchWidthOrHeight, Expand };

  static constexpr Vector2 kReferenceResolution{540.0f, 960.0f};

  // A new root object with a RectTransform and a Canvas, and for a screen canvas a
  // GraphicRaycaster (world canvases, such as health bars, take no input unless given one).
  static Canvas* Create(std::string_view name, RenderMode mode = RenderMode::ScreenSpaceOverlay);

  RenderMode renderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode) { _renderMode = mode; }
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  Vector2 referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
  ScaleMode scaleMode() const { return _scaleMode; }
  void SetScaleMode(ScaleMode mode) { _scaleMode = mode; }
  float matchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
  // The camera a world canvas is seen through; the main camera when none is set.
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera) { _worldCamera = camera; }

  // Screen pixels per reference pixel of a screen canvas at the current screen size.
  float scaleFactor() const;
  // True unless an ancestor object holds a canvas too.
  bool isRootCanvas() const;
  // Creation order, used to keep the drawing order stable between canvases of equal sorting.
  uint32_t serial() const { return _serial; }

  // The canvas's own rectangle on the screen now; false for a world canvas behind the camera
  // or without a camera.
  bool ComputeRootLayout(UiLayout* out) const;
  // The same with a projection taken once for many canvases; `depth` receives the distance of a
  // world canvas from the camera (0 for screen canvases).
  bool ComputeRootLayout(const UiProjection* projection, UiLayout* out, float* depth) const;

  // Enabled canvases on active objects, in the order they were enabled.
  static const std::vector<Canvas*>& enabledCanvases() { return s_enabled; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<Canvas*> s_enabled;
  static inline uint32_t s_nextSerial = 0;

  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  Vector2 _referenceResolution = kReferenceResolution;
  ScaleMode _scaleMode = ScaleMode::Expand;
  float _matchWidthOrHeight = 0.5f;
  Ref<Camera> _worldCamera;
  uint32_t _serial = s_nextSerial++;
};
