#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

class PlayerUnitScript;

// Sits on a squad unit's body collider: what damages the body (a damaging block) damages the unit.
class PlayerUnitCollider : public Behaviour {
 public:
  PlayerUnitCollider() = default;
  explicit PlayerUnitCollider(PlayerUnitScript* unit);

  void GetDamage(float damage);
  PlayerUnitScript* Unit() const { return _playerUnitScript.get(); }

 private:
  Ref<PlayerUnitScript> _playerUnitScript;
};
