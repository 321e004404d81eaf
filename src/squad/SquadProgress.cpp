/*
 * Counts experience, coins and tokens for one run and turns experience into squad levels. The
 * requirement for the current level is kept in a field, so Reset and each level-up must refresh it
 * along with the level.
 */
#include "squad/SquadProgress.h"

#include "platform/math/Mathf.h"

float SquadProgress::RequiredExperienceForLevel(int level) {
  // Levels below 1 are treated as level 1.
  if (level <= 1) return 50.0f;
  switch (level) {
    case 2: return 100.0f;
    case 3: return 200.0f;
    case 4: return 400.0f;
    case 5: return 750.0f;
    case 6: return 1000.0f;
    case 7: return 1250.0f;
    default: break;
  }
  if (level < 15) return 1500.0f;
  if (level < 20) return 2000.0f;
  if (level < 30) return 4000.0f;
  if (level < 40) return 6000.0f;
  if (level < 50) return 8000.0f;
  return 12000.0f;
}

void SquadProgress::Reset() {
  _playerArmyLevel = 1;
  _currentExperienceAmountForArmyLevelUp = 0.0f;
  _requiredExperienceAmountForArmyLevelUp = RequiredExperienceForLevel(1);
  _experienceMultiplierValue = _initialExperienceMultiplierValue;
  _coinsMultiplierValue = _initialCoinsMultiplierValue;
  _earnedCoinsAmount = 0.0f;
  _earnedTokensAmount = 0.0f;
  _killedZombiesValue = 0;
}

bool SquadProgress::IncreaseExperienceAmount(float increasingValue) {
  // With a multiplier of 1.25, a gain of 10 gives 12.5 and is rounded to 12.
  const float gain =
      static_cast<float>(Mathf::RoundToEven(static_cast<double>(_experienceMultiplierValue) * increasingValue));
  _currentExperienceAmountForArmyLevelUp += gain;
  if (_currentExperienceAmountForArmyLevelUp < _requiredExperienceAmountForArmyLevelUp) return false;
  // One level per gain at most: the surplus carries into the next level's count.
  _playerArmyLevel += 1;
  // The old requirement must be subtracted before it is replaced. At level 1 with 40 of 50, a gain
  // of 70 makes 110, leaving 60 of the 100 that level 2 needs.
  _currentExperienceAmountForArmyLevelUp -= _requiredExperienceAmountForArmyLevelUp;
  _requiredExperienceAmountForArmyLevelUp = RequiredExperienceForLevel(_playerArmyLevel);
  return true;
}

void SquadProgress::IncreaseCoinsAmount(float increasingValue) {
  _earnedCoinsAmount +=
      static_cast<float>(Mathf::RoundToEven(static_cast<double>(_coinsMultiplierValue) * increasingValue));
}

void SquadProgress::SetExperienceMultiplier(float percentage) {
  // Computed from the base each time, so calls replace each other: 20 and then 30 gives 1.3, not
  // 1.5.
  _experienceMultiplierValue = _initialExperienceMultiplierValue + percentage / 100.0f;
}

void SquadProgress::SetCoinsMultiplier(float percentage) {
  _coinsMultiplierValue = _initialCoinsMultiplierValue + percentage / 100.0f;
}
