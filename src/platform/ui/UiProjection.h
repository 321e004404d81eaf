#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Camera;

// A camera's view and projection taken once, to place world-space canvases on the screen.
struct UiProjection {
  Matrix4x4 view;
  Matrix4x4 projection;
  float nearClip = 0.3f;
  float tanHalfFov = 1.0f;
  float screenWidth = 1.0f;
  float screenHeight = 1.0f;

  // False without a camera.
  static bool FromCamera(const Camera* camera, UiProjection* out);

  // The screen point of a world point and its depth in front of the camera; false when the point
  // lies behind the near plane.
  bool Project(Vector3 world, Vector2* screen, float* depth) const;
  // Screen pixels covered by one world unit at that depth.
  float PixelsPerUnit(float depth) const { return screenHeight / (2.0f * depth * tanHalfFov); }
};
