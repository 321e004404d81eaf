/*
 * Turns a block object and its children into parallel records of its pieces, from which a broken
 * block can be put back together. Awake takes the first record, and UpdateObjectLists can be
 * called again to replace it after the children change.
 */
#include "level_objects/DestructionBlockScript.h"

#include "core/GameConstValues.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

void DestructionBlockScript::Awake() { UpdateObjectLists(); }

void DestructionBlockScript::UpdateObjectLists() {
  gameObject()->SetTag(_destroyedOnlyByTransport ? GameConstValues::Tag_Building : GameConstValues::Tag_Untagged);

  // Cleared first so that a repeated call replaces the record; index i means the same child in the
  // five lists.
  _objectsToExplode.clear();
  _objectsToExplodeColliedrs.clear();
  _objectsToExplodeLocalPositions.clear();
  _objectsToExplodeLocalRotations.clear();
  _objectsToExplodeLocalScales.clear();
  _mainCollider = GetComponent<BoxCollider>();
  _navMeshObstacle = GetComponent<NavMeshObstacle>();

  Transform* block = transform();
  _objectsToExplodeAmount = block->childCount();
  for (int i = 0; i < _objectsToExplodeAmount; ++i) {
    Transform* piece = block->GetChild(i);
    GameObject* pieceObject = piece->gameObject();
    auto* body = pieceObject->GetComponent<Rigidbody>();
    auto* collider = pieceObject->GetComponent<Collider>();
    // A child without a body or collider still gets its null entry, which keeps the indexes
    // aligned.
    _objectsToExplode.emplace_back(body);
    _objectsToExplodeColliedrs.emplace_back(collider);
    _objectsToExplodeLocalPositions.push_back(piece->localPosition());
    _objectsToExplodeLocalRotations.push_back(piece->localEulerAngles());
    _objectsToExplodeLocalScales.push_back(piece->localScale());
    if (body) {
      body->SetIsKinematic(true);
      body->SetUseGravity(false);
    }
    if (collider) collider->SetEnabled(false);
    pieceObject->SetActive(true);
  }
}
