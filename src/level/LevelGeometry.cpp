/*
 * Turns the layout's boxes into world space, builds the navigation mesh from them on enable and
 * clears it on disable. The static s_meshOwner ties these together: a successful build takes
 * ownership, and OnDisable clears the mesh just for its owner, so switching an old layout off
 * after a new one is on leaves the new mesh in place.
 */
#include "level/LevelGeometry.h"

#include "platform/core/Debug.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/object/GameObject.h"

NavMeshBuildSettings LevelGeometry::NavMeshSettings() {
  NavMeshBuildSettings settings;
  settings.agentRadius = 0.5f;
  settings.agentHeight = 2.0f;
  settings.cellSize = 0.5f;
  settings.cellHeight = 0.2f;
  settings.tileSize = 48;
  return settings;
}

NavMeshBuildInput LevelGeometry::WorldGeometry() const {
  // The geometry is in the layout's space; the layout may itself hang under another object.
  const Transform* layout = transform()->parent() ? transform()->parent() : transform();
  const Quaternion turn = layout->rotation();
  // The box is taken by value, so the stored geometry stays in layout space and can be converted
  // afresh at the next enable.
  auto toWorld = [&](NavMeshBox box) {
    box.center = layout->TransformPoint(box.center);
    box.rotation = turn * box.rotation;
    return box;
  };
  NavMeshBuildInput world;
  for (const NavMeshBox& box : _walkableGeometry.ground) world.ground.push_back(toWorld(box));
  for (const NavMeshBox& box : _walkableGeometry.solids) world.solids.push_back(toWorld(box));
  return world;
}

void LevelGeometry::OnEnable() {
  _lastBuild = NavMesh::Build(WorldGeometry(), NavMeshSettings());
  if (!_lastBuild.ok()) {
    const Transform* layout = transform()->parent() ? transform()->parent() : transform();
    Debug::Logf(Debug::Level::Error, layout->gameObject()->name(), ": navigation mesh: ", _lastBuild.reason);
    return;
  }
  s_meshOwner = this;
  if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->FlushObstacles();
}

void LevelGeometry::OnDisable() {
  if (s_meshOwner != this) return;
  s_meshOwner = nullptr;
  NavMesh::Clear();
}

void LevelGeometry::OnDestroy() {
  // Keeps MeshOwner from returning a destroyed object.
  if (s_meshOwner == this) s_meshOwner = nullptr;
}
