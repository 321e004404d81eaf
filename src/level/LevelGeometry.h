#pragma once

#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuildStatus.h"
#include "platform/object/Behaviour.h"

// The walkable geometry of a level layout and its navigation mesh. It sits on the layout's last
// child, so that when the layout is switched on every destructible block's obstacle is already
// enabled: it then builds the mesh from the ground and the solid scenery at the layout's pose,
// makes it the current one, and carves the obstacles in at once. When the layout is switched
// off the mesh goes with it, unless another layout has built its own since.
class LevelGeometry : public Behaviour {
 public:
  // How every layout's mesh is built: agents of radius 0.5, cells of 0.5 units.
  static NavMeshBuildSettings NavMeshSettings();

  // Ground tops and solids in the layout's own space.
  const NavMeshBuildInput& WalkableGeometry() const { return _walkableGeometry; }
  // The outcome of the last build (when the layout was last switched on).
  const NavMeshBuildStatus& LastBuild() const { return _lastBuild; }
  // The layout whose mesh is current, or nullptr.
  static LevelGeometry* MeshOwner() { return s_meshOwner; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class LevelLayoutBuilder;

  NavMeshBuildInput WorldGeometry() const;

  NavMeshBuildInput _walkableGeometry;
  NavMeshBuildStatus _lastBuild;
  static inline LevelGeometry* s_meshOwner = nullptr;
};
