#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/object/Behaviour.h"
#include "platform/render/Ray.h"

// A perspective camera looking along its transform's forward (+z), covering the whole screen.
// Viewport points run 0..1 from the bottom-left; screen points are pixels from the bottom-left;
// the z of a converted point is its distance in front of the camera along forward.
class Camera : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The enabled camera tagged "MainCamera" that was enabled first, else nullptr.
  static Camera* main();
  // Enabled cameras in drawing order (lower depth first).
  static const std::vector<Camera*>& allCameras() { return s_enabled; }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // drawing order among cameras
  Color backgroundColor = Color::FromBytes(49, 77, 121);
  bool clearColor = true;  // false: draws over what earlier cameras drew (keeps their picture)

  float aspect() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // z is the distance in front of the camera at which the point lies.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector2 screen) const;
  Ray ViewportPointToRay(Vector2 viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<Camera*> s_enabled;
};
