#pragma once

// The squad's progress within a level: experience toward the next squad level, the coins and
// tokens earned and the zombies killed, and the experience and coin multipliers that army
// abilities raise. Gains are rounded with halves to even.
class SquadProgress {
 public:
  // The experience needed to go from squad level n to n + 1.
  static float RequiredExperienceForLevel(int level);

  // A new level: squad level 1, nothing earned, base multipliers.
  void Reset();
  // Gains experience (times the multiplier); at the threshold the squad levels up once, the
  // surplus carrying into the next level's count. True when the squad levelled up.
  bool IncreaseExperienceAmount(float increasingValue);
  void IncreaseCoinsAmount(float increasingValue);
  void IncreaseTokensAmount(float increasingValue) { _earnedTokensAmount += increasingValue; }
  // The multipliers become the base plus `percentage` percent.
  void SetExperienceMultiplier(float percentage);
  void SetCoinsMultiplier(float percentage);

  int PlayerArmyLevel() const { return _playerArmyLevel; }
  float CurrentExperienceAmountForArmyLevelUp() const { return _currentExperienceAmountForArmyLevelUp; }
  float RequiredExperienceAmountForArmyLevelUp() const { return _requiredExperienceAmountForArmyLevelUp; }
  float ExperienceMultiplierValue() const { return _experienceMultiplierValue; }
  float CoinsMultiplierValue() const { return _coinsMultiplierValue; }
  float EarnedCoinsAmount() const { return _earnedCoinsAmount; }
  float EarnedTokensAmount() const { return _earnedTokensAmount; }
  int KilledZombiesValue() const { return _killedZombiesValue; }

 private:
  int _playerArmyLevel = 1;
  float _currentExperienceAmountForArmyLevelUp = 0.0f;
  float _requiredExperienceAmountForArmyLevelUp = 50.0f;
  float _initialExperienceMultiplierValue = 1.0f;
  float _experienceMultiplierValue = 1.0f;
  float _initialCoinsMultiplierValue = 1.0f;
  float _coinsMultiplierValue = 1.0f;
  float _earnedCoinsAmount = 0.0f;
  float _earnedTokensAmount = 0.0f;
  int _killedZombiesValue = 0;
};
