/*
 * Converts points between world, viewport and screen space, and keeps the enabled cameras in a
 * sorted list. Viewport space is the hub: screen conversions only scale by the screen's size,
 * while WorldToViewportPoint and ViewportToWorldPoint apply the projection and its inverse.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/object/GameObject.h"

Camera* Camera::main() {
  for (Camera* c : s_enabled)
    if (c->gameObject()->CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

void Camera::OnEnable() {
  s_enabled.push_back(this);
  // The stable sort keeps the order of enabling among equal depths. A depth changed later affects
  // the list only when a camera is next enabled.
  std::stable_sort(s_enabled.begin(), s_enabled.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() { s_enabled.erase(std::remove(s_enabled.begin(), s_enabled.end(), this), s_enabled.end()); }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Unit scale keeps the transform's own scale out of the view.
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  float in[4] = {view.x, view.y, view.z, 1.0f};
  float clip[4];
  projectionMatrix().MultiplyPoint4(in, clip);
  // Keeps points in the camera's plane from dividing by zero.
  float w = std::fabs(clip[3]) > 1e-12f ? clip[3] : 1e-12f;
  return {(clip[0] / w + 1.0f) * 0.5f, (clip[1] / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // A view-space point at depth z whose projection is the viewport point.
  float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  float ndcX = v.x * 2.0f - 1.0f;
  float ndcY = v.y * 2.0f - 1.0f;
  // With a 90 degree field of view, aspect 2 and v = (1, 0.5, 10), this gives (20, 0, 10).
  Vector3 view{ndcX * tanHalf * aspect() * v.z, ndcY * tanHalf * v.z, v.z};
  const Transform* t = transform();
  return t->position() + t->rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector2 v) const {
  // The ray starts on the near plane; a second point one unit deeper along forward supplies its
  // direction.
  Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.0f});
  return {nearPoint, (farPoint - nearPoint).normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
  Vector3 v = ScreenToViewportPoint({s.x, s.y, 0.0f});
  return ViewportPointToRay({v.x, v.y});
}
