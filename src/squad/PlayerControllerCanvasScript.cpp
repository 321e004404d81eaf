/*
 * Assembles the squad's ground marker, keeps it under the squad's root and resizes its ring.
 * Create hands back a parentless object, which the squad then places frame by frame through
 * UpdateVoid. Two independent switches govern the direction point: its active state follows
 * walking, while its image goes off with the large ring and on with the small one. Ring sizes are
 * passed around in ring units and become world scale only when they are written to the transform.
 */
#include "squad/PlayerControllerCanvasScript.h"

#include "platform/object/GameObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"
#include "squad/SquadLook.h"

PlayerControllerCanvasScript* PlayerControllerCanvasScript::Create() {
  GameObject* root = GameObject::Create("PlayerControllerCanvas");
  auto* marker = root->AddComponent<PlayerControllerCanvasScript>();
  GameObject* ring = GameObject::Create("TriggerArea");
  ring->transform()->SetParent(root->transform(), false);
  ring->transform()->SetLocalPosition({0.0f, 0.03f, 0.0f});
  ring->transform()->SetLocalScale(Vector3::one() * (kRingOnFoot * kRingWorldScale));
  marker->_triggerArea = ring->transform();
  GameObject* point = GameObject::Create("DirectionPoint");
  point->transform()->SetParent(root->transform(), false);
  // The point sits 0.01 above the ring, so the two parts do not share a height.
  point->transform()->SetLocalPosition({0.0f, 0.04f, 2.4f});
  point->transform()->SetLocalScale({0.45f, 1.0f, 0.45f});
  marker->_directionPoint = point->transform();
  SquadLook::DressMarker(ring, point);
  point->SetActive(false);
  return marker;
}

// Only the yaw is taken over, so the marker stays level whatever the pitch or roll of the source.
void PlayerControllerCanvasScript::UpdateVoid(Vector3 pos, Vector3 eulerAngle) {
  transform()->SetPosition(pos);
  transform()->SetRotation(Quaternion::Euler(0.0f, eulerAngle.y, 0.0f));
}

void PlayerControllerCanvasScript::EnableDirectionPoint() {
  if (Transform* point = _directionPoint.get()) point->gameObject()->SetActive(true);
}

void PlayerControllerCanvasScript::DisableDirectionPoint() {
  if (Transform* point = _directionPoint.get()) point->gameObject()->SetActive(false);
}

bool PlayerControllerCanvasScript::IsDirectionPointShown() const {
  const Transform* point = _directionPoint.get();
  return point && point->gameObject()->activeSelf();
}

void PlayerControllerCanvasScript::SetDirectionPointImage(bool enabled) {
  _directionPointImageEnabled = enabled;
  if (Transform* point = _directionPoint.get()) SquadLook::SetMarkerPointVisible(point->gameObject(), enabled);
}

void PlayerControllerCanvasScript::ScaleRing(float ringUnits) {
  Transform* ring = _triggerArea.get();
  if (!ring) return;
  // A tween still running would go on writing the same scale, so it ends before the new one starts
  // from the current size.
  _ringTween.Kill();
  _ringTween =
      Tweens::DoScale(ring, Vector3::one() * (ringUnits * kRingWorldScale), kRingTweenDuration).SetEase(Ease::Linear);
}

void PlayerControllerCanvasScript::IncreaseTriggerArea() {
  SetDirectionPointImage(false);
  ScaleRing(kRingInTransport);
}

void PlayerControllerCanvasScript::DecreaseTriggerArea() {
  SetDirectionPointImage(true);
  ScaleRing(kRingOnFoot);
}

// Undoes the world scaling: a ring scaled to 4 reads as 42 units. During a tween the value lies
// between the two sizes, and without a ring it is 0.
float PlayerControllerCanvasScript::TriggerAreaScale() const {
  const Transform* ring = _triggerArea.get();
  return ring ? ring->localScale().x / kRingWorldScale : 0.0f;
}

void PlayerControllerCanvasScript::ToStartPos(Transform* player) {
  transform()->SetParent(player, false);
  transform()->SetLocalPosition(Vector3::zero());
  transform()->SetLocalRotation(Quaternion::identity());
}
