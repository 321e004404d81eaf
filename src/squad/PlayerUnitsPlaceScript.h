#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class Transform;

// Owns the squad's formation places: one pooled transform per unit, children of this object,
// kept at their formation offsets. This object copies the squad's position every frame but not
// its rotation, so the formation keeps its world orientation while the squad turns. A place whose
// offset lies off the walkable mesh is pulled in to the root point for a frame.
class PlayerUnitsPlaceScript : public Behaviour {
 public:
  // How far from a place the mesh is searched for the place to count as on it, world units.
  static constexpr float kPlaceOnMeshDistance = 0.3f;

  void SetPlayer(Transform* player) { _player = player; }

  // Takes a place from the pool, parents it here at local `pos` and appends it.
  Transform* CreateUnitPlace(Vector3 pos);
  // Forgets the place and deactivates it (back to its pool).
  void RemoveUnitPlace(Transform* place);
  // The place's formation offset becomes `newLocalPos`.
  void UpdatePlacesPositions(Transform* place, Vector3 newLocalPos);
  // Every frame from the squad controller: follow the squad, ease every place to its offset.
  void UnitsPlaceUpdateVoid();
  // Becomes a child of `player` at zero local pose and releases every place.
  void ToStartPos(Transform* player);

  // Places in joining order.
  const std::vector<Ref<Transform>>& Places() const { return _places; }
  int PlacesAmount() const { return _placesAmount; }
  // The formation offset recorded for a place; zero for an unknown place.
  Vector3 OffsetOf(const Transform* place) const;

 private:
  int IndexOf(const Transform* place) const;

  Ref<Transform> _player;
  std::vector<Ref<Transform>> _places;
  // The map place -> formation offset, kept parallel to _places.
  std::vector<Vector3> _pairsOfPlacesAndHisPositions;
  int _placesAmount = 0;
};
