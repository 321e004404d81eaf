/*
 * Copies a camera's matrices, near plane and screen size into plain values, then maps world points
 * to pixels through view space, clip space and the divide by w.
 */
#include "platform/ui/UiProjection.h"

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

bool UiProjection::FromCamera(const Camera* camera, UiProjection* out) {
  if (!camera) return false;
  out->view = camera->worldToCameraMatrix();
  out->projection = camera->projectionMatrix();
  out->nearClip = camera->nearClipPlane;
  out->tanHalfFov = std::tan(camera->fieldOfView * Mathf::Deg2Rad * 0.5f);
  out->screenWidth = static_cast<float>(Screen::width());
  out->screenHeight = static_cast<float>(Screen::height());
  return true;
}

bool UiProjection::Project(Vector3 world, Vector2* screen, float* depth) const {
  Vector3 v = view.MultiplyPoint3x4(world);
  // A point exactly on the near plane fails too, and `screen` and `depth` then keep their old
  // values.
  if (v.z <= nearClip) return false;
  float in[4] = {v.x, v.y, v.z, 1.0f};
  float clip[4];
  projection.MultiplyPoint4(in, clip);
  *screen = {(clip[0] / clip[3] + 1.0f) * 0.5f * screenWidth, (clip[1] / clip[3] + 1.0f) * 0.5f * screenHeight};
  *depth = v.z;
  return true;
}
