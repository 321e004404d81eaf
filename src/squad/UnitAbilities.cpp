/*
 * Applies class abilities to one unit and runs whatever they add besides its shots.
 * ActivateUnitAbility is the entry: it raises the ability's count and then starts a routine,
 * places drones or a barrier, or passes the value on to UnitWeapon. The routines run on the unit
 * and loop until DisableAbilityFromUnit stops them, each waiting first and then acting with the
 * state of that moment. Drones and barriers come from AssetsManager and are held through Refs,
 * which are checked before use because the object may be gone. Disabling removes objects and
 * routines, while ResetAbilities clears the counts and values.
 */
#include "squad/UnitAbilities.h"

#include "core/GameConstValues.h"
#include "core/GameManager.h"
#include "core/Helper.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "services/AssetsManager.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"
#include "squad/UnitWeapon.h"
#include "weapons/DroneSawScript.h"
#include "weapons/DroneShooterScript.h"
#include "weapons/ForceBarrierScript.h"
#include "weapons/GrenadeScript.h"

namespace {

constexpr std::size_t Index(UnitAbilityType type) { return static_cast<std::size_t>(type); }

// Shooter drones a unit holds without its list growing.
constexpr std::size_t kShooterDronesReserve = 4;

}  // namespace

UnitAbilities::UnitAbilities(PlayerUnitScript& unit, UnitWeapon& weapon) : _unit(unit), _weapon(weapon) {
  _shooterDrones.reserve(kShooterDronesReserve);
}

// A type outside the table reads as level 0.
int UnitAbilities::UnitAbilityLevel(UnitAbilityType type) const {
  const std::size_t i = Index(type);
  return i < _unitAbilityLevels.size() ? _unitAbilityLevels[i] : 0;
}

// The count goes up before the lookup, so the first activation asks for the value of level 1.
// Without a GameManager the value comes straight from the catalogue. The index is not checked
// here; ActivateUnitAbility does that before calling.
float UnitAbilities::RaiseLevel(UnitAbilityType type) {
  const int n = ++_unitAbilityLevels[Index(type)];
  return GameManager::Instance ? GameManager::Instance->GetUnitAbilityIncreaseValue(type, n)
                               : AbilityCatalogue::UnitValue(type, n);
}

void UnitAbilities::ActivateUnitAbility(UnitAbilityType abilityType) {
  using U = UnitAbilityType;
  const WeaponType type = _unit.Type();
  const std::size_t index = Index(abilityType);
  // This has to come before the switch, since the cases write to the table by index.
  if (index >= _unitAbilityLevels.size()) return;
  switch (abilityType) {
    case U::Automat_DroneSaw:
      // The class check comes before RaiseLevel, so an ability of another class does not even
      // change the count.
      if (type != WeaponType::Automat) return;
      (void)RaiseLevel(abilityType);  // looked up, not used
      _unitAbilityCurrentValue_Automat_DroneSaw_Amount = kDroneSawAmount;
      _unitAbilityCurrentValue_Automat_DroneSaw_isUpgraded = false;
      _unitAbilityLevel_Automat_DroneSaw = _unitAbilityLevels[index];
      AutomatAbility_DroneSaw(
          _unitAbilityCurrentValue_Automat_DroneSaw_Amount, _unitAbilityCurrentValue_Automat_DroneSaw_Radius,
          _unitAbilityCurrentValue_Automat_DroneSaw_Damage, _unitAbilityCurrentValue_Automat_DroneSaw_isUpgraded);
      return;
    case U::Automat_DroneSawUp:
      if (type != WeaponType::Automat) return;
      // A running routine takes the new values at its next launch.
      _unitAbilityLevels[Index(U::Automat_DroneSaw)] = _unitAbilityLevel_Automat_DroneSaw = kUpgradedDroneLevel;
      // These fields are what DroneSawRoutine reads, so they must be set before the call below,
      // which only starts the routine if none is running.
      _unitAbilityCurrentValue_Automat_DroneSaw_Amount = kDroneSawUpAmount;
      _unitAbilityCurrentValue_Automat_DroneSaw_Radius = kDroneSawUpRadius;
      _unitAbilityCurrentValue_Automat_DroneSaw_Damage = kDroneSawUpDamage;
      _unitAbilityCurrentValue_Automat_DroneSaw_isUpgraded = true;
      AutomatAbility_DroneSaw(
          _unitAbilityCurrentValue_Automat_DroneSaw_Amount, _unitAbilityCurrentValue_Automat_DroneSaw_Radius,
          _unitAbilityCurrentValue_Automat_DroneSaw_Damage, _unitAbilityCurrentValue_Automat_DroneSaw_isUpgraded);
      return;
    case U::Automat_DroneShooter:
      if (type != WeaponType::Automat) return;
      _unitAbilityCurrentValue_Automat_DroneShooter_Lifetime = kDroneShooterLifetime;
      _unitAbilityCurrentValue_Automat_DroneShooter_Amount = 1.0f;
      // No catalogue value is needed here, so both counts are raised by hand instead of through
      // RaiseLevel.
      _unitAbilityLevels[index] += 1;
      _unitAbilityLevel_Automat_DroneShooter += 1;
      AutomatAbility_DroneShooter(1.0f, kDroneShooterLifetime, _unitAbilityCurrentValue_Automat_DroneShooter_Damage,
                                  _isAbilityActive_DronesUpgrade);
      return;
    case U::Automat_DroneShooterUp:
      if (type != WeaponType::Automat) return;
      _unitAbilityLevels[Index(U::Automat_DroneShooter)] = _unitAbilityLevel_Automat_DroneShooter = kUpgradedDroneLevel;
      _unitAbilityCurrentValue_Automat_DroneShooter_Lifetime = kDroneShooterLifetime;
      _unitAbilityCurrentValue_Automat_DroneShooter_Amount = kDroneShooterUpAmount;
      _unitAbilityCurrentValue_Automat_DroneShooter_Damage = kDroneShooterUpDamage;
      // Two drones are asked for: one already circling is kept and given the new values, and a
      // second joins it on the opposite side.
      AutomatAbility_DroneShooter(kDroneShooterUpAmount, kDroneShooterLifetime, kDroneShooterUpDamage, true);
      return;
    // Open to every class. A repeat raises the count and gives the same barrier the new level's
    // damage; it does not slow.
    case U::Automat_ForceBarrier: SetBarrier(_forceBarrier, RaiseLevel(abilityType), 0.0f); return;
    case U::Arsonist_Molotov:
      (void)RaiseLevel(abilityType);
      // Each routine is started only if it is not running, so a repeated activation raises the
      // count without doubling the volleys or the waves.
      if (!Behaviour::IsRunning(_molotovRoutine)) _molotovRoutine = _unit.StartRoutine(MolotovRoutine());
      if (!Behaviour::IsRunning(_waveOfFireRoutine)) _waveOfFireRoutine = _unit.StartRoutine(WaveOfFireRoutine());
      return;
    case U::Medic_AutoHealing:
      if (type != WeaponType::Medic) return;
      (void)RaiseLevel(abilityType);
      if (!Behaviour::IsRunning(_medicHealingRoutine)) _medicHealingRoutine = _unit.StartRoutine(MedicHealingRoutine());
      return;
    case U::Medic_Defibrillator:
      if (type != WeaponType::Medic) return;
      (void)RaiseLevel(abilityType);
      _unit.ChargeDefibrillator();
      return;
    case U::Medic_ForceBarrier:
      if (type != WeaponType::Medic) return;
      (void)RaiseLevel(abilityType);
      // Both medic barrier abilities use the _medicBarrier slot, so the follow-up changes the
      // standing barrier from 50 percent speed without damage to 30 percent with 25 damage, and no
      // second one appears.
      SetBarrier(_medicBarrier, 0.0f, kMedicBarrierSlow);
      return;
    case U::Medic_ForceBarrierUp:
      if (type != WeaponType::Medic) return;
      (void)RaiseLevel(abilityType);
      SetBarrier(_medicBarrier, kMedicBarrierUpDamage, kMedicBarrierUpSlow);
      return;
    case U::Grenade_Molotov:
      if (type != WeaponType::Grenade) return;
      _weapon.ApplyUnitAbility(abilityType, RaiseLevel(abilityType));
      return;
    case U::Grenade_Multicast: return;
    default:
      // The twenty class abilities that change the shots.
      if (Helper::GetWeaponTypeByUnitAbility(abilityType) != type) return;
      // The weapon receives the value for the count just raised; how it changes the shots is
      // decided there.
      _weapon.ApplyUnitAbility(abilityType, RaiseLevel(abilityType));
      return;
  }
}

void UnitAbilities::AutomatAbility_DroneSaw(float /*dronesAmount*/, float /*radiusValue*/, float /*damageValue*/,
                                            bool /*upgradeStatus*/) {
  if (!Behaviour::IsRunning(_droneSawRoutine)) _droneSawRoutine = _unit.StartRoutine(DroneSawRoutine());
}

bool UnitAbilities::IsLaunchingSaws() const { return Behaviour::IsRunning(_droneSawRoutine); }

Routine UnitAbilities::DroneSawRoutine() {
  while (true) {
    // Waiting at the top of the loop matters: every continue below comes back to it, so a missing
    // target or saw costs one launch and the loop cannot spin without pausing.
    co_await GameConstValues::WaitTimeFor_DroneSawShot;
    Transform* target = _unit.CurrentTargetEnemy();
    if (!target || !AssetsManager::Instance) continue;
    DroneSawScript* saw = AssetsManager::Instance->GetAvailableSawDrone();
    if (!saw) continue;
    Transform* model = _unit.UnitModel();
    // The direction is measured from the model when there is one, though the saw itself starts at
    // the unit's position.
    const Vector3 from = model ? model->position() : _unit.transform()->position();
    saw->SetSaw(_unit.transform()->position(), target->position() - from,
                _unitAbilityCurrentValue_Automat_DroneSaw_Damage, _unitAbilityCurrentValue_Automat_DroneSaw_isUpgraded);
  }
}

void UnitAbilities::AutomatAbility_DroneShooter(float dronesAmount, float lifetime, float damageValue,
                                                bool upgradeStatus) {
  if (lifetime <= 0.0f) return;
  // An amount of 0 or less counts as one drone. A small fraction such as 0.4 still rounds to 0, so
  // the division below has its own guard. For two drones the step is 180, which gives the angles
  // 180 and 360.
  const int n = dronesAmount <= 0.0f ? 1 : Mathf::RoundToEven(dronesAmount);
  const int step = 360 / (n > 0 ? n : 1);
  int k = 1;
  for (const Ref<DroneShooterScript>& ref : _shooterDrones) {
    if (DroneShooterScript* drone = ref.get())
      drone->SetShooter(_unit.transform(), static_cast<float>(step * k), lifetime, damageValue, upgradeStatus);
    // Counted for a vanished drone too, so the others keep their places on the circle.
    ++k;
  }
  // Only the missing drones are fetched, and k runs on so that they take the next angles. If no
  // drone is available the loop ends early and the unit keeps those it has.
  for (int added = static_cast<int>(_shooterDrones.size()); added < n; ++added, ++k) {
    DroneShooterScript* drone = AssetsManager::Instance ? AssetsManager::Instance->GetAvailableShooterDrone() : nullptr;
    if (!drone) break;
    _shooterDrones.emplace_back(drone);
    drone->SetShooter(_unit.transform(), static_cast<float>(step * k), lifetime, damageValue, upgradeStatus);
  }
  _shooterDronesAmount = static_cast<int>(_shooterDrones.size());
}

void UnitAbilities::FollowUnit(Vector3 position) {
  for (const Ref<DroneShooterScript>& ref : _shooterDrones)
    if (DroneShooterScript* drone = ref.get()) drone->UpdateVoid(position);
}

void UnitAbilities::SetBarrier(Ref<ForceBarrierScript>& slot, float damageValue, float slowPercentage) {
  // A barrier is fetched only for an empty slot; otherwise the one already held is set again with
  // the new values. If none can be had, nothing happens and the slot stays empty.
  if (!slot && AssetsManager::Instance) slot = AssetsManager::Instance->GetAvailableForceBarrier();
  ForceBarrierScript* barrier = slot.get();
  if (!barrier) return;
  // Round the squad; a unit that is not in one keeps the barrier round itself.
  PlayerControllerScript* squad = _unit.PlayerController();
  barrier->SetBarrier(squad ? squad->transform() : _unit.transform(), damageValue, slowPercentage);
}

void UnitAbilities::HideBarrier(Ref<ForceBarrierScript>& slot) {
  if (ForceBarrierScript* barrier = slot.get()) barrier->Hide();
  // Emptying the slot makes the next SetBarrier fetch a barrier again.
  slot = nullptr;
}

bool UnitAbilities::IsThrowingMolotovs() const { return Behaviour::IsRunning(_molotovRoutine); }

Routine UnitAbilities::MolotovRoutine() {
  while (true) {
    co_await GameConstValues::WaitTimeFor_MolotovShot;
    ThrowMolotovs();
  }
}

void UnitAbilities::ThrowMolotovs() {
  if (!AssetsManager::Instance) return;
  Transform* hand = _unit.WeaponObject();
  for (int i = 0; i < kMolotovsPerVolley; ++i) {
    GrenadeScript* molotov = AssetsManager::Instance->GetAvailableGrenade(GrenadeType::Molotov);
    // A volley is cut short when no molotov is available; those already thrown still fly.
    if (!molotov) return;
    // Set on every throw, so no stun from an earlier use of the grenade remains.
    molotov->SetAdditionalParam_Stun(0.0f, 0.0f);
    // No blast: the fire alone burns.
    molotov->ShotFromPlayer(hand ? hand : _unit.transform(), SpotOnScreenNearUnit(), kMolotovFlightTime,
                            kMolotovJumpPower, 0.0f, 0.0f, 0.0f, _unit.Data()._hitLayerMask);
  }
}

Vector3 UnitAbilities::SpotOnScreenNearUnit() const {
  // As Helper::GetRandomPositionInsideScreenSide draws, without its log line, which would build a
  // text on every throw.
  const Vector3 start = _unit.transform()->position();
  // The number of draws is limited, so a unit far off screen cannot hold up the frame. If no draw
  // lands on screen, the molotov goes to the unit's own position.
  for (int i = 0; i < Helper::kMaxScreenSideDraws; ++i) {
    const Vector3 spot = Helper::GetRandomPosByDistance(start, kMolotovSpread);
    if (Helper::IsPositionWithinScreenBounds(spot)) return spot;
  }
  return start;
}

Routine UnitAbilities::WaveOfFireRoutine() {
  while (true) {
    co_await GameConstValues::WaitTimeFor_WaveOfFireShot;
    ForceBarrierScript* wave = AssetsManager::Instance ? AssetsManager::Instance->GetAvailableWaveOfFire() : nullptr;
    // The wave is placed where the unit stands at that moment; it is given a position, not the
    // unit's transform.
    if (wave) wave->SetWaveOfFire(_unit.transform()->position());
  }
}

bool UnitAbilities::IsHealing() const { return Behaviour::IsRunning(_medicHealingRoutine); }

Routine UnitAbilities::MedicHealingRoutine() {
  while (true) {
    co_await GameConstValues::WaitTimeFor_MedicAutoHealingReloading;
    // A unit without a squad heals nobody, but the routine goes on and heals once there is one.
    if (PlayerControllerScript* squad = _unit.PlayerController()) squad->HealUnitWithMinHealth();
  }
}

void UnitAbilities::DisableAbilityFromUnit() {
  // The drones must be hidden before the list is cleared, as the list is how this class reaches
  // them. Counts and values are kept here.
  for (const Ref<DroneShooterScript>& ref : _shooterDrones)
    if (DroneShooterScript* drone = ref.get()) drone->Hide(false);
  _shooterDrones.clear();
  _shooterDronesAmount = 0;
  _unit.StopRoutine(_droneSawRoutine);
  HideBarrier(_forceBarrier);
  _unit.StopRoutine(_molotovRoutine);
  _unit.StopRoutine(_waveOfFireRoutine);
  _unit.StopRoutine(_medicHealingRoutine);
  HideBarrier(_medicBarrier);
}

void UnitAbilities::ResetAbilities() {
  // Only numbers are cleared. A saw routine that is still running would go on launching, with a
  // damage bonus of 0, so stopping it is left to DisableAbilityFromUnit.
  _unitAbilityLevels.fill(0);
  _unitAbilityLevel_Automat_DroneSaw = _unitAbilityLevel_Automat_DroneShooter = 0;
  _unitAbilityCurrentValue_Automat_DroneSaw_Amount = _unitAbilityCurrentValue_Automat_DroneSaw_Radius = 0.0f;
  _unitAbilityCurrentValue_Automat_DroneSaw_Damage = 0.0f;
  _unitAbilityCurrentValue_Automat_DroneSaw_isUpgraded = false;
  _unitAbilityCurrentValue_Automat_DroneShooter_Lifetime = _unitAbilityCurrentValue_Automat_DroneShooter_Amount = 0.0f;
  _unitAbilityCurrentValue_Automat_DroneShooter_Damage = 0.0f;
}
