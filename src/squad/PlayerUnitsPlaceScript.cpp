/*
 * Keeps places and offsets in two lists with matching indices, so that an index from IndexOf fits
 * both. Creating and removing a place changes both lists and the count together.
 * UpdatePlacesPositions only records a new offset; the place itself moves when
 * UnitsPlaceUpdateVoid next runs.
 */
#include "squad/PlayerUnitsPlaceScript.h"

#include "platform/math/Mathf.h"
#include "platform/navigation/NavMesh.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "services/AssetsManager.h"

Transform* PlayerUnitsPlaceScript::CreateUnitPlace(Vector3 pos) {
  Transform* place = AssetsManager::Instance ? AssetsManager::Instance->GetAvailablePlayerUnitPlace() : nullptr;
  if (!place) {
    // Without a catalogue (or its template) the squad still needs its places.
    place = GameObject::Create("UnitPlace", false)->transform();
  }
  place->gameObject()->SetActive(true);
  place->SetParent(transform(), false);
  place->SetLocalPosition(pos);
  place->SetLocalRotation(Quaternion::identity());
  _places.push_back(place);
  _pairsOfPlacesAndHisPositions.push_back(pos);
  _placesAmount += 1;
  return place;
}

int PlayerUnitsPlaceScript::IndexOf(const Transform* place) const {
  for (std::size_t i = 0; i < _places.size(); ++i)
    if (_places[i].get() == place) return static_cast<int>(i);
  return -1;
}

// Erasing moves later entries down in both lists, which keeps the joining order. An unknown place
// is ignored.
void PlayerUnitsPlaceScript::RemoveUnitPlace(Transform* place) {
  const int i = IndexOf(place);
  if (i < 0) return;
  _placesAmount -= 1;
  _places.erase(_places.begin() + i);
  _pairsOfPlacesAndHisPositions.erase(_pairsOfPlacesAndHisPositions.begin() + i);
  place->gameObject()->SetActive(false);
}

void PlayerUnitsPlaceScript::UpdatePlacesPositions(Transform* place, Vector3 newLocalPos) {
  const int i = IndexOf(place);
  if (i >= 0) _pairsOfPlacesAndHisPositions[static_cast<std::size_t>(i)] = newLocalPos;
}

Vector3 PlayerUnitsPlaceScript::OffsetOf(const Transform* place) const {
  const int i = IndexOf(place);
  return i >= 0 ? _pairsOfPlacesAndHisPositions[static_cast<std::size_t>(i)] : Vector3::zero();
}

void PlayerUnitsPlaceScript::UnitsPlaceUpdateVoid() {
  if (Transform* player = _player.get()) transform()->SetPosition(player->position());
  // A frame of 0.01 s or longer gives 1 and puts the place right on its target; at 0.004 s it
  // covers 0.4 of the remaining way.
  const float factor = Mathf::Clamp01(Time::deltaTime() * 100.0f);
  const int count = _placesAmount < static_cast<int>(_places.size()) ? _placesAmount : static_cast<int>(_places.size());
  for (int i = 0; i < count; ++i) {
    Transform* place = _places[static_cast<std::size_t>(i)].get();
    if (!place) continue;
    NavMeshHit hit;
    // The mesh is tested where the place stands now, not at its offset, so one pulled in to the
    // root can head out again on the next frame.
    const bool onMesh = NavMesh::SamplePosition(place->position(), hit, kPlaceOnMeshDistance, NavMesh::AllAreas);
    const Vector3 target = onMesh ? _pairsOfPlacesAndHisPositions[static_cast<std::size_t>(i)] : Vector3::zero();
    place->SetLocalPosition(Vector3::Lerp(place->localPosition(), target, factor));
  }
}

void PlayerUnitsPlaceScript::ToStartPos(Transform* player) {
  transform()->SetParent(player, false);
  transform()->SetLocalPosition(Vector3::zero());
  transform()->SetLocalRotation(Quaternion::identity());
  for (Ref<Transform>& place : _places)
    if (Transform* p = place.get()) p->gameObject()->SetActive(false);
  // Both lists and the count are emptied together, or indices would no longer match.
  _places.clear();
  _pairsOfPlacesAndHisPositions.clear();
  _placesAmount = 0;
}
