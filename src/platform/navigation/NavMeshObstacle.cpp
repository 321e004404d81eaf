/*
 * Decides, frame by frame, when an obstacle's hole is in the mesh. Shape setters only raise a
 * flag, while enabling and disabling register the obstacle with the navigation system, which then
 * drives Tick. Tick compares the current pose with the one the hole was cut at, takes out a hole
 * that no longer fits, and asks the mesh for a new one when the waiting rules allow. A non-zero
 * _ref means the mesh has accepted a hole, and it must be given back before another is requested.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace {

// Movement below this between two frames counts as standing still.
constexpr float kStillDistance = 1e-3f;

}  // namespace

void NavMeshObstacle::SetShape(NavMeshObstacleShape shape) {
  if (shape == _shape) return;
  _shape = shape;
  ShapeChanged();
}

void NavMeshObstacle::SetCenter(Vector3 center) {
  _center = center;
  ShapeChanged();
}

void NavMeshObstacle::SetSize(Vector3 size) {
  _size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  ShapeChanged();
}

void NavMeshObstacle::SetRadius(float radius) {
  _radius = std::fabs(radius);
  ShapeChanged();
}

void NavMeshObstacle::SetHeight(float height) {
  _height = std::fabs(height);
  ShapeChanged();
}

void NavMeshObstacle::OnEnable() {
  _freshlyEnabled = true;
  _refused = false;
  _stillTime = 0.0f;
  if (NavigationSystem* system = NavigationSystem::Current()) system->AddObstacle(this);
}

void NavMeshObstacle::OnDisable() {
  if (NavigationSystem* system = NavigationSystem::Current()) system->RemoveObstacle(this);
}

// Yaw comes from where the object's forward axis lands on the ground plane: facing +x gives
// atan2(1, 0), or 90 degrees. The radius takes the larger of the two ground scales, so 0.5 scaled
// by 2 and 3 becomes 1.5.
NavMeshObstacle::Pose NavMeshObstacle::CurrentPose() const {
  const Transform* t = transform();
  Vector3 scale = t->lossyScale();
  scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  Pose pose;
  pose.center = t->TransformPoint(_center);
  Vector3 forward = t->rotation() * Vector3::forward();
  pose.yawDegrees = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
  pose.halfExtents = Vector3::Scale(_size, scale) * 0.5f;
  pose.radius = _radius * std::max(scale.x, scale.z);
  pose.height = _height * scale.y;
  return pose;
}

// For a box with half extents 1 and 1 the reach is about 1.41, so a threshold of 0.1 tolerates a
// turn of roughly 0.07 radians, or 4 degrees. A cylinder looks the same at every yaw.
bool NavMeshObstacle::Differs(const Pose& a, const Pose& b, float threshold) const {
  if ((a.center - b.center).sqrMagnitude() > threshold * threshold) return true;
  if (_shape == NavMeshObstacleShape::Cylinder) return false;
  // A turn moves the box's far corner by about angle x half-diagonal.
  float turn = std::fabs(Mathf::DeltaAngle(a.yawDegrees, b.yawDegrees)) * Mathf::Deg2Rad;
  float reach = std::sqrt(a.halfExtents.x * a.halfExtents.x + a.halfExtents.z * a.halfExtents.z);
  return turn * reach > threshold;
}

void NavMeshObstacle::Tick(NavigationSystem& system, NavMeshData& mesh, float dt) {
  const Pose now = CurrentPose();
  const bool moved = _ref != 0 && Differs(now, _carvedPose, _carvingMoveThreshold);
  if (_ref != 0 && (!_carving || moved || _shapeChanged)) {
    system.RemoveCarving(_ref);
    _ref = 0;
    // The object must stand still for the full time again before the hole reopens.
    _stillTime = 0.0f;
  }
  if (_shapeChanged) {
    _shapeChanged = false;
    _refused = false;
  }
  if (!_carving || _ref != 0 || _refused) {
    _lastPose = now;
    return;
  }
  // A freshly enabled obstacle skips the wait. The flag drops only on Done, so a busy or full mesh
  // does not cost it that privilege.
  if (_carveOnlyStationary && !_freshlyEnabled) {
    _stillTime = Differs(now, _lastPose, kStillDistance) ? 0.0f : _stillTime + dt;
    _lastPose = now;
    if (_stillTime < _carvingTimeToStationary) return;
  }
  _lastPose = now;

  uint32_t ref = 0;
  NavMeshObstacleRequest result =
      _shape == NavMeshObstacleShape::Box
          ? mesh.AddBoxObstacle(now.center, now.halfExtents, now.yawDegrees, ref)
          : mesh.AddCylinderObstacle(now.center - Vector3{0.0f, now.height * 0.5f, 0.0f}, now.radius, now.height, ref);
  switch (result) {
    case NavMeshObstacleRequest::Done:
      _ref = ref;
      _carvedPose = now;
      _freshlyEnabled = false;
      _warnedFull = false;
      break;
    case NavMeshObstacleRequest::Busy: break;  // the tile cache takes it next frame
    case NavMeshObstacleRequest::Full:
      // Asked again every frame: it carves once another obstacle frees its slot.
      if (!_warnedFull)
        Debug::Logf(Debug::Level::Warning, "navigation: obstacle '", gameObject()->name(),
                    "' waits to carve: every obstacle slot is taken");
      _warnedFull = true;
      break;
    case NavMeshObstacleRequest::Failed:
      // Without this the same shape would be asked for and logged every frame.
      _refused = true;
      Debug::Logf(Debug::Level::Warning, "navigation: obstacle '", gameObject()->name(),
                  "' does not carve: its shape is empty or not finite");
      break;
  }
}
