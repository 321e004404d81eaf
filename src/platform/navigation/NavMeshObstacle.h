#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"

class NavMeshData;
class NavigationSystem;

enum class NavMeshObstacleShape { Box, Cylinder };

// Cuts a hole in the navigation mesh while enabled (destructible blocks, parked vehicles), so
// agents path around it. The hole follows the object when it moves more than
// carvingMoveThreshold; with carveOnlyStationary it opens only once the object has stood still
// for carvingTimeToStationary seconds, and closes while it moves. Shapes are in the object's
// local space (scaled by its transform); only the object's turn about y is taken into account.
class NavMeshObstacle : public Behaviour {
 public:
  NavMeshObstacleShape shape() const { return _shape; }
  void SetShape(NavMeshObstacleShape shape);
  Vector3 center() const { return _center; }
  void SetCenter(Vector3 center);
  Vector3 size() const { return _size; }  // box: full extents
  void SetSize(Vector3 size);
  float radius() const { return _radius; }  // cylinder
  void SetRadius(float radius);
  float height() const { return _height; }  // cylinder
  void SetHeight(float height);

  bool carving() const { return _carving; }
  void SetCarving(bool carving) { _carving = carving; }
  bool carveOnlyStationary() const { return _carveOnlyStationary; }
  void SetCarveOnlyStationary(bool onlyStationary) { _carveOnlyStationary = onlyStationary; }
  float carvingMoveThreshold() const { return _carvingMoveThreshold; }
  void SetCarvingMoveThreshold(float distance) { _carvingMoveThreshold = distance < 0.0f ? 0.0f : distance; }
  float carvingTimeToStationary() const { return _carvingTimeToStationary; }
  void SetCarvingTimeToStationary(float seconds) { _carvingTimeToStationary = seconds < 0.0f ? 0.0f : seconds; }

  // Whether the hole is in the mesh now (or on its way in).
  bool isCarving() const { return _ref != 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;

  struct Pose {
    Vector3 center;
    Vector3 halfExtents;  // box
    float radius = 0.0f;  // cylinder
    float height = 0.0f;
    float yawDegrees = 0.0f;
  };

  Pose CurrentPose() const;
  bool Differs(const Pose& a, const Pose& b, float threshold) const;
  // One frame of the carving state: opens, moves or closes the hole.
  void Tick(NavigationSystem& system, NavMeshData& mesh, float dt);
  void ShapeChanged() { _shapeChanged = true; }

  NavMeshObstacleShape _shape = NavMeshObstacleShape::Box;
  Vector3 _center;
  Vector3 _size{1.0f, 1.0f, 1.0f};
  float _radius = 0.5f;
  float _height = 2.0f;
  bool _carving = true;
  bool _carveOnlyStationary = false;
  float _carvingMoveThreshold = 0.1f;
  float _carvingTimeToStationary = 0.5f;

  uint32_t _ref = 0;
  Pose _carvedPose;
  Pose _lastPose;
  float _stillTime = 0.0f;
  bool _shapeChanged = false;
  bool _freshlyEnabled = false;
  bool _refused = false;  // the shape cannot carve; tried again after a change
  bool _warnedFull = false;
  int _registryIndex = -1;
};
