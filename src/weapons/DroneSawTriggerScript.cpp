/*
 * Deals contact damage from a spinning blade. SetSaw fixes the damage and activates the object,
 * OnTriggerEnter looks the touching collider up in the enemy registry and applies hit and
 * knockback, and Hide ends the motion before deactivating.
 */
#include "weapons/DroneSawTriggerScript.h"

#include "enemies/EnemiesController.h"
#include "enemies/EnemyUnitScript.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"

void DroneSawTriggerScript::SetSaw(float damagePercentage) {
  // At 25 percent of an initial 30 the raise is 7.5, rounded to 8, giving 38. It starts from the
  // initial value, so repeated calls do not compound.
  _damageValue =
      _initialDamageValue + static_cast<float>(Mathf::RoundToEven(static_cast<double>(damagePercentage) / 100.0 *
                                                                  static_cast<double>(_initialDamageValue)));
  gameObject()->SetActive(true);
  if (ParticleSystem* effect = _effect.get()) effect->Play();
  // The spin loops without end, so the old tween is killed first; otherwise two would turn the
  // blade together.
  _spinTween.Kill();
  if (Transform* blade = _sawTransform.get())
    _spinTween = Tweens::DoLocalRotate(blade, {0.0f, -360.0f, 0.0f}, _rotationSpeed, RotateMode::LocalAxisAdd)
                     .SetLoops(-1, LoopType::Restart)
                     .SetEase(Ease::Linear);
}

void DroneSawTriggerScript::Hide() {
  _spinTween.Kill();
  if (ParticleSystem* effect = _effect.get()) effect->Stop();
  gameObject()->SetActive(false);
}

void DroneSawTriggerScript::OnTriggerEnter(Collider* other) {
  if (!other || !other->gameObject()->CompareTag(EnemyUnitScript::kTag)) return;
  // A failed lookup also clears the enemy that LastEnemy reports.
  _enemy = EnemiesController::Instance ? EnemiesController::Instance->GetEnemyComponent(other->transform()) : nullptr;
  EnemyUnitScript* enemy = _enemy.get();
  if (!enemy) return;
  enemy->GetDamage(_damageValue, false, false);
  if (!enemy->CCImmune()) enemy->ImpulseBack(_impulseValue);
}
