#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class BoxCollider;
class Collider;
class NavMeshObstacle;
class Rigidbody;

// A destructible prop of a level layout (fence, barricade, pile): a trigger box on the block's
// object, an optional carving navigation obstacle beside it, and one physical piece per child
// (a rigid body with a box collider). At creation the block records how its pieces are
// assembled and holds them still: kinematic, without gravity, colliders off.
class DestructionBlockScript : public Behaviour {
 public:
  // Only a vehicle breaks it (such a block is tagged "Building").
  bool DestroyedOnlyByTransport() const { return _destroyedOnlyByTransport; }
  // Explosion force and radius applied to the pieces when the block breaks.
  float ForceValue() const { return _forceValue; }
  float RadiusValue() const { return _radiusValue; }

  BoxCollider* MainCollider() const { return _mainCollider; }
  NavMeshObstacle* NavMeshObstacleComponent() const { return _navMeshObstacle; }
  // The pieces in child order, with their colliders and assembled local transforms. Pieces are
  // handles: a broken block's pieces leave its hierarchy until it is reassembled.
  const std::vector<Ref<Rigidbody>>& ObjectsToExplode() const { return _objectsToExplode; }
  const std::vector<Ref<Collider>>& ObjectsToExplodeColliedrs() const { return _objectsToExplodeColliedrs; }
  const std::vector<Vector3>& ObjectsToExplodeLocalPositions() const { return _objectsToExplodeLocalPositions; }
  const std::vector<Vector3>& ObjectsToExplodeLocalRotations() const { return _objectsToExplodeLocalRotations; }
  const std::vector<Vector3>& ObjectsToExplodeLocalScales() const { return _objectsToExplodeLocalScales; }
  int ObjectsToExplodeAmount() const { return _objectsToExplodeAmount; }

  void Awake() override;
  // The assembly record: tags the block, takes its box collider and obstacle, and records every
  // child piece (body, collider, local position, Euler angles, scale), holding it still and
  // active with its collider off.
  void UpdateObjectLists();

 private:
  friend class LevelLayoutBuilder;

  bool _destroyedOnlyByTransport = false;
  float _forceValue = 300.0f;
  float _radiusValue = 5.0f;

  BoxCollider* _mainCollider = nullptr;
  NavMeshObstacle* _navMeshObstacle = nullptr;
  std::vector<Ref<Rigidbody>> _objectsToExplode;
  std::vector<Ref<Collider>> _objectsToExplodeColliedrs;
  std::vector<Vector3> _objectsToExplodeLocalPositions;
  std::vector<Vector3> _objectsToExplodeLocalRotations;
  std::vector<Vector3> _objectsToExplodeLocalScales;
  int _objectsToExplodeAmount = 0;
};
