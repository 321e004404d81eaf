/*
 * Hands damage done to the body on to its unit, as non-critical, while that unit exists.
 */
#include "squad/PlayerUnitCollider.h"

#include "squad/PlayerUnitScript.h"

PlayerUnitCollider::PlayerUnitCollider(PlayerUnitScript* unit) : _playerUnitScript(unit) {}

void PlayerUnitCollider::GetDamage(float damage) {
  if (PlayerUnitScript* unit = _playerUnitScript.get()) unit->GetDamage(damage, false);
}
