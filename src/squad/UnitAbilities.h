#pragma once

#include <array>
#include <vector>

#include "core/AbilityCatalogue.h"
#include "core/SharedTypes.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

class DroneShooterScript;
class ForceBarrierScript;
class PlayerUnitScript;
class UnitWeapon;

// A squad unit's class abilities: how often each was activated on the unit, and what they add
// beyond its shots (which UnitWeapon carries): the automat's saw drones, launched every 2 s toward
// the target, and shooter drones circling the unit; and the abilities no level-up offers, which a
// unit takes when they are activated on it: the force barrier round the squad and the arsonist's
// molotov volleys and wave of fire (any class), the medic's healing of the most hurt member, its
// defibrillator and its slowing barrier (medics only). Routines run on the unit; every value is
// the catalogue's for the unit's count of the ability. Times are seconds of game time.
class UnitAbilities {
 public:
  // The saw drone abilities' settings.
  static constexpr float kDroneSawAmount = 2.0f;
  static constexpr float kDroneSawUpAmount = 4.0f;
  static constexpr float kDroneSawUpRadius = 100.0f;
  static constexpr float kDroneSawUpDamage = 25.0f;  // percent more per cut
  // The shooter drone abilities' settings.
  static constexpr float kDroneShooterLifetime = 999.0f;
  static constexpr float kDroneShooterUpAmount = 2.0f;
  static constexpr float kDroneShooterUpDamage = 50.0f;  // percent more per bullet
  static constexpr int kUpgradedDroneLevel = 6;
  // The arsonist's volleys: molotovs thrown at spots on screen within this many units (each way)
  // of the unit, every 5 s; the wave of fire every 5 s.
  static constexpr int kMolotovsPerVolley = 3;
  static constexpr float kMolotovSpread = 6.0f;
  static constexpr float kMolotovFlightTime = 1.05f;
  static constexpr float kMolotovJumpPower = 5.5f;
  // The medic's barrier: zombies inside move at this share of their speed (percent); the
  // follow-up slows them more and burns them every 0.5 s.
  static constexpr float kMedicBarrierSlow = 50.0f;
  static constexpr float kMedicBarrierUpSlow = 30.0f;
  static constexpr float kMedicBarrierUpDamage = 25.0f;

  UnitAbilities(PlayerUnitScript& unit, UnitWeapon& weapon);

  // Step 2 of an activation: what the ability changes, by the unit's class (the caller has raised
  // the tier). An ability of another class changes nothing.
  void ActivateUnitAbility(UnitAbilityType abilityType);
  // Starts the saw launch routine unless it runs; the arguments are not used (the routine reads
  // the current damage bonus and upgrade flag at every launch).
  void AutomatAbility_DroneSaw(float dronesAmount, float radiusValue, float damageValue, bool upgradeStatus);
  // Spreads round(dronesAmount) shooter drones evenly round the unit, the existing ones first and
  // new ones from the pool after them.
  void AutomatAbility_DroneShooter(float dronesAmount, float lifetime, float damageValue, bool upgradeStatus);
  // Every frame: the shooter drones stand on the unit.
  void FollowUnit(Vector3 position);
  // The abilities' objects and routines go: drones, barriers, volleys, the medic's healing.
  void DisableAbilityFromUnit();
  // Every count and value returns to 0.
  void ResetAbilities();

  int UnitAbilityLevel(UnitAbilityType type) const;
  int DroneSawLevel() const { return _unitAbilityLevel_Automat_DroneSaw; }
  int DroneShooterLevel() const { return _unitAbilityLevel_Automat_DroneShooter; }
  float DroneSawAmount() const { return _unitAbilityCurrentValue_Automat_DroneSaw_Amount; }
  float DroneSawDamage() const { return _unitAbilityCurrentValue_Automat_DroneSaw_Damage; }
  bool DroneSawIsUpgraded() const { return _unitAbilityCurrentValue_Automat_DroneSaw_isUpgraded; }
  bool IsLaunchingSaws() const;
  const std::vector<Ref<DroneShooterScript>>& ShooterDrones() const { return _shooterDrones; }
  int ShooterDronesAmount() const { return _shooterDronesAmount; }
  ForceBarrierScript* ForceBarrier() const { return _forceBarrier.get(); }
  ForceBarrierScript* MedicBarrier() const { return _medicBarrier.get(); }
  bool IsThrowingMolotovs() const;
  bool IsHealing() const;

 private:
  // The ability's value for the unit's count of it, raised by one first.
  float RaiseLevel(UnitAbilityType type);
  void SetBarrier(Ref<ForceBarrierScript>& slot, float damageValue, float slowPercentage);
  static void HideBarrier(Ref<ForceBarrierScript>& slot);
  void ThrowMolotovs();
  Vector3 SpotOnScreenNearUnit() const;

  Routine DroneSawRoutine();
  Routine MolotovRoutine();
  Routine WaveOfFireRoutine();
  Routine MedicHealingRoutine();

  PlayerUnitScript& _unit;
  UnitWeapon& _weapon;
  // How often each ability was activated on this unit, by UnitAbilityType.
  std::array<int, AbilityCatalogue::kUnitAbilityTypes> _unitAbilityLevels{};
  int _unitAbilityLevel_Automat_DroneSaw = 0;
  int _unitAbilityLevel_Automat_DroneShooter = 0;
  float _unitAbilityCurrentValue_Automat_DroneSaw_Amount = 0.0f;
  float _unitAbilityCurrentValue_Automat_DroneSaw_Radius = 0.0f;
  float _unitAbilityCurrentValue_Automat_DroneSaw_Damage = 0.0f;
  bool _unitAbilityCurrentValue_Automat_DroneSaw_isUpgraded = false;
  float _unitAbilityCurrentValue_Automat_DroneShooter_Lifetime = 0.0f;
  float _unitAbilityCurrentValue_Automat_DroneShooter_Amount = 0.0f;
  float _unitAbilityCurrentValue_Automat_DroneShooter_Damage = 0.0f;
  // Nothing sets it: the plain shooter drone's upgrade flag.
  bool _isAbilityActive_DronesUpgrade = false;
  std::vector<Ref<DroneShooterScript>> _shooterDrones;
  int _shooterDronesAmount = 0;
  Ref<ForceBarrierScript> _forceBarrier;
  Ref<ForceBarrierScript> _medicBarrier;

  RoutineHandle _droneSawRoutine;
  RoutineHandle _molotovRoutine;
  RoutineHandle _waveOfFireRoutine;
  RoutineHandle _medicHealingRoutine;
};
