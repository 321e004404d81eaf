/*
 * Runs one pick-up from drop to collection. Drop or DropWithoutAnimation resets the state of the
 * previous use, places the item and shows it; ItemUpdateVoid then waits for the landing, watches
 * the squad's distance, flies the item to its target and calls Hit on arrival. The flags
 * _wasTriggered and _wasHit mark the steps from waiting to flying to collected, and they stay set
 * until the next drop. A target has to be supplied through SetTarget, since without one the item
 * just rests.
 */
#include "level_objects/DroppedItemScript.h"

#include <limits>

#include "core/Helper.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/core/Random.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "services/GameSoundBank.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"

namespace {

constexpr float kCollectDistance = 0.3f;  // squared
constexpr float kLightFade = 0.25f;
constexpr float kShrinkDuration = 0.15f;
// Longer than the shrink, so the item has vanished before it is switched off.
constexpr WaitForSeconds kHideDelay{0.5f};
constexpr float kAccelerationOnFoot = 1.01f;
constexpr float kAccelerationInTransport = 1.1f;

GameSoundKind PickUpSoundOf(DroppedItemType type) {
  switch (type) {
    case DroppedItemType::Coin: return GameSoundKind::PickUpCoin;
    case DroppedItemType::Token: return GameSoundKind::PickUpToken;
    case DroppedItemType::HealthUp: return GameSoundKind::PickUpHealth;
    case DroppedItemType::Magnet: return GameSoundKind::PickUpMagnet;
    default: return GameSoundKind::PickUpExperience;
  }
}

}  // namespace

PlayerUnitScript* DroppedItemScript::TargetPlayerUnit() const { return _targetPlayerUnit.get(); }

void DroppedItemScript::SetTarget(PlayerUnitScript* unit) { _targetPlayerUnit = unit; }

// Multiplies the current speed, so 11 becomes 27.5 with a multiplier of 2.5. An item still landing
// finishes that first, because ItemUpdateVoid checks the landing before the trigger.
void DroppedItemScript::Attract(float speedMultiplier) {
  _wasTriggered = true;
  _speedValue *= speedMultiplier;
}

void DroppedItemScript::ResetForDrop(Vector3 placePoint, float jumpMultiplier) {
  _wasHit = false;
  _wasTriggered = false;
  _coinRandomAnimationIsFinished = false;
  _lifetime = 0.0f;
  _distanceToUnit = std::numeric_limits<float>::max();
  _distanceToPlayer = std::numeric_limits<float>::max();
  _placePoint = placePoint;
  _jumpMultiplier = jumpMultiplier;
  _speedValue = _data._initialSpeedValue;
  // An item reused within the hide delay would otherwise be switched off by the routine of its
  // last collection.
  StopRoutine(_returnRoutine);
  _jumpTween.Kill();
  _coinSequence.Kill();
  if (_data._itemType == DroppedItemType::HealthUp) _healingValue = Random::Range(20.0f, 50.0f);
}

void DroppedItemScript::ShowGlow() {
  gameObject()->SetActive(true);
  _particlePlaying = _data._hasParticle;
  if (_data._hasLight) {
    _lightEnabled = true;
    // The old fade would otherwise keep writing the same intensity; the new one starts from
    // wherever it stopped.
    _lightTween.Kill();
    _lightTween = Tweens::DoFloat([this] { return _lightIntensity; }, [this](float v) { _lightIntensity = v; },
                                  _data._lightInitialIntensity, kLightFade)
                      .SetEase(Ease::Linear)
                      .SetTarget(gameObject());
  }
}

void DroppedItemScript::Drop(Vector3 startPos, Vector3 placePoint, float jumpMultiplier) {
  transform()->SetLocalScale(Vector3::zero());
  // Set before the landing is chosen, because CoinLandingA measures its slide from the current
  // position.
  transform()->SetPosition(startPos);
  ResetForDrop(placePoint, jumpMultiplier);
  ShowGlow();

  _jumpPower = Random::Range(2.5f, 3.5f) * jumpMultiplier;
  const float duration = _data._jumpDuration * jumpMultiplier;
  // Full size is reached halfway through the jump: 0.425 s for the default 0.85 s and a multiplier
  // of 1.
  Tweens::DoScale(transform(), 1.0f, duration * 0.5f);
  if (_data._itemType != DroppedItemType::Coin) {
    _jumpTween = Tweens::DoJump(transform(), placePoint, _jumpPower, 1, duration).SetEase(Ease::Linear);
    return;
  }
  // Even draws land the coin flat with a roll and a short slide; odd ones let it bounce in place.
  if (Random::Range(1, 10) % 2 == 0) {
    CoinLandingA(duration);
  } else {
    CoinLandingB(duration);
  }
}

void DroppedItemScript::CoinLandingA(float duration) {
  // Points back to the start, so subtracting a share of it slides the coin on past the place
  // point: dropped from x = 2 to x = 0 with a slide of 0.35, it ends at x = -0.7.
  Vector3 away = transform()->position() - _placePoint;
  away.y = 0.0f;
  const float slide = Random::Range(0.0f, 0.35f);
  const float hop = Random::Range(0.5f, 1.0f);
  const float spin = Random::Range(0.0f, 360.0f);
  _coinSequence =
      Sequence::Create()
          .Append(Tweens::DoJump(transform(), _placePoint + Vector3{0.0f, 0.3f, 0.0f}, _jumpPower, 1, duration)
                      .SetEase(Ease::Linear))
          .Join(Tweens::DoRotate(transform(), {0.0f, spin, 90.0f}, duration))
          .Append(Tweens::DoJump(transform(), _placePoint - away * slide, 1.0f, 1, hop))
          .Join(Tweens::DoRotate(transform(), Vector3::zero(), hop));
  _coinSequence.OnComplete([this] { _coinRandomAnimationIsFinished = true; });
}

void DroppedItemScript::CoinLandingB(float duration) {
  const float hop = Random::Range(0.5f, 1.0f);
  _coinSequence = Sequence::Create()
                      .Append(Tweens::DoJump(transform(), _placePoint, _jumpPower, 1, duration).SetEase(Ease::Linear))
                      .Join(Tweens::DoRotate(transform(), Vector3::zero(), duration))
                      .Append(Tweens::DoJump(transform(), _placePoint, 0.5f, 1, hop));
  // Signals the landing to ItemUpdateVoid, which doesn't go by lifetime for coins.
  _coinSequence.OnComplete([this] { _coinRandomAnimationIsFinished = true; });
}

void DroppedItemScript::DropWithoutAnimation(Vector3 pos) {
  transform()->SetLocalScale(Vector3::one());
  transform()->SetPosition(pos);
  // A multiplier of 0 makes the required lifetime 0, so items other than coins count as landed on
  // the first update.
  ResetForDrop(pos, 0.0f);
  // Laid out by the level: there is no landing to wait for, so a coin is collectable at once.
  _coinRandomAnimationIsFinished = true;
  ShowGlow();
}

void DroppedItemScript::ItemUpdateVoid() {
  if (_wasHit) return;
  const float dt = Time::deltaTime();
  // Coins land when their sequence completes; other items when their lifetime reaches the jump's
  // length, 1.7 s for 0.85 s and a multiplier of 2.
  const bool landed = _data._itemType == DroppedItemType::Coin ? _coinRandomAnimationIsFinished
                                                               : _lifetime >= _data._jumpDuration * _jumpMultiplier;
  if (!landed) {
    _lifetime += dt;
    return;
  }
  PlayerControllerScript* player = PlayerControllerScript::Instance;
  PlayerUnitScript* target = _targetPlayerUnit.get();
  // Checked before the trigger, so even a flying health pick-up drops to ground height and waits
  // once healing is no longer needed; it flies on when the need returns.
  if (!player || !target || (_data._itemType == DroppedItemType::HealthUp && !player->IsNeedHealing())) {
    Vector3 p = transform()->position();
    p.y = 0.0f;
    transform()->SetPosition(p);
    return;
  }
  if (_wasTriggered) {
    // Speed compounds on each update: on foot, ten updates take 11 to about 12.15.
    _speedValue *= player->InTransport() ? kAccelerationInTransport : kAccelerationOnFoot;
    const Vector3 aim = target->transform()->position() + _data._offset;
    const Vector3 here = transform()->position();
    _distanceToUnit = Helper::GetDistance(aim, here);
    transform()->SetPosition(Vector3::MoveTowards(here, aim, _speedValue * dt));
    // Tests the distance from before this step's move, so an item that only now reaches its aim is
    // collected on the next update.
    if (_distanceToUnit <= kCollectDistance) Hit();
    return;
  }
  _distanceToPlayer = Helper::GetDistance(player->transform()->position(), transform()->position());
  // The pick-up ability widens both radii by the share it raised the required distance.
  const float widening = _requiredDistanceToTarget / DroppedItemsController::_initialRequiredDistanceToTarget;
  // Squared distances need the widening squared: a ratio of 1.5 turns 4 into 9, a radius of 2 into
  // 3.
  const float reach =
      (player->InTransport() ? _data._distanceToPlayerInTransport : _data._baseDistanceToPlayer) * widening * widening;
  if (_distanceToPlayer > reach) return;
  _wasTriggered = true;
  // Stops the jump from moving the item alongside the flight.
  _jumpTween.Kill();
  if (_data._hasLight) {
    _lightTween.Kill();
    _lightTween =
        Tweens::DoFloat([this] { return _lightIntensity; }, [this](float v) { _lightIntensity = v; }, 0.0f, kLightFade)
            .SetEase(Ease::Linear)
            .SetTarget(gameObject());
  }
}

void DroppedItemScript::Hit() {
  if (_wasHit) return;
  // Set before the effects, so they are applied once per drop. Without a player controller the
  // item is still used up.
  _wasHit = true;
  GameSoundBank::PlayAt(PickUpSoundOf(_data._itemType), transform()->position());
  PlayerControllerScript* player = PlayerControllerScript::Instance;
  switch (_data._itemType) {
    case DroppedItemType::Skull:
      if (!player) break;
      switch (_data._itemLevel) {
        case 1: player->IncreaseExperienceAmount(2.0f); break;
        case 2: player->IncreaseExperienceAmount(5.0f); break;
        case 3: player->IncreaseExperienceAmount(10.0f); break;
        case 4: player->IncreaseExperienceAmount(_experienceChestValue); break;
        default: break;
      }
      break;
    case DroppedItemType::Coin:
      if (player) player->IncreaseCoinsAmount(_coinValue);
      break;
    case DroppedItemType::HealthUp:
      if (player) player->HealingOfArmy(_healingValue);
      break;
    case DroppedItemType::Magnet:
      if (DroppedItemsController* items = DroppedItemsController::Instance) items->MoveAllActiveItemsToPlayer();
      break;
    case DroppedItemType::Token:
      if (player) player->IncreaseTokensAmount(1.0f);
      break;
  }
  _returnRoutine = StartRoutine(ReturnToPool());
}

Routine DroppedItemScript::ReturnToPool() {
  Tweens::DoScale(transform(), 0.0f, kShrinkDuration);
  co_await kHideDelay;
  _particlePlaying = false;
  gameObject()->SetActive(false);
}
