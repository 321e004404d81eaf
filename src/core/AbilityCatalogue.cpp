/*
 * Answers questions about abilities from constant tables, using the enum's numeric value as the
 * row index. Every public method goes through Find, which gives the row or nullptr, and then
 * returns one field or a neutral 0, false or nullptr. Rows are matched by position alone, so their
 * order must follow the enums; the row comments are not checked by anything. Nothing here changes
 * at run time, so calls may come in any order.
 */
#include "core/AbilityCatalogue.h"

#include <array>

namespace {

// Values at levels 1 to 5, then the value of every other level.
struct LevelValues {
  // Slot 0 holds level 1, so a level is read at index level - 1.
  std::array<float, 5> byLevel;
  float otherwise;

  // The range test comes first because it guards the array index. For IncreaseArmor, level 3 reads
  // slot 2 and gives 15, while level 6 gives the fallback 40. Level 0 takes the fallback too, so a
  // caller must not expect 0 for an ability that has not been picked.
  float At(int level) const { return level >= 1 && level <= 5 ? byLevel[level - 1] : otherwise; }
};

// Fills the five levels and the fallback alike, so the level passed to At makes no difference. It
// has to be constexpr because the constexpr tables below call it.
constexpr LevelValues Flat(float v) { return {{v, v, v, v, v}, v}; }
constexpr LevelValues kNoValues = Flat(0.0f);

// Indexed by ArmyAbilityType.
constexpr std::array<LevelValues, AbilityCatalogue::kArmyAbilityTypes> kArmyValues = {{
    {{1, 1.5f, 2, 2.5f, 3}, 5},       // AutoHealing
    {{10, 20, 30, 40, 50}, 100},      // IncreaseMaxHealth
    {{10, 20, 30, 40, 50}, 100},      // IncreaseDamage
    {{5, 10, 15, 20, 25}, 40},        // IncreaseArmor
    {{5, 10, 15, 20, 25}, 50},        // IncreaseSpeed
    {{10, 20, 30, 40, 50}, 100},      // IncreaseProjectileSpeed
    {{10, 20, 30, 40, 50}, 100},      // IncreaseGainedExperience
    {{10, 20, 30, 40, 50}, 100},      // IncreaseGainedCoins
    {{50, 100, 150, 200, 250}, 400},  // IncreaseDistanceForDrop
}};

// Rows fill these fields by position, so a new field or a changed order means editing every row.
// In the table, the rows without a level count are exactly those with unlock level 0.
struct UnitEntry {
  LevelValues values;
  int unlockLevel;
  bool hasLevel;
  // Set only on rows that also have hasLevel: the four shotgun abilities and the two basic drones.
  bool hasNextLevels;
  // Title and description are either both set or both null. A title does not mean that the ability
  // has a level count: the force barrier has texts but hasLevel is false.
  const char* title;
  const char* description;
};

// Indexed by UnitAbilityType.
constexpr std::array<UnitEntry, AbilityCatalogue::kUnitAbilityTypes> kUnitEntries = {{
    {Flat(100), 2, true, true, "Knockback", "Knocks enemies back on hit"},  // Shotgun_IncreaseImpulse
    {Flat(100), 8, true, true, "Finisher",
     "Doubles damage dealt against frozen and stunned enemies"},                  // Shotgun_IncreaseDamage
    {Flat(6), 5, true, true, "Buckshot", "Doubles bullets count"},                // Shotgun_IncreaseMagazine
    {Flat(100), 10, true, true, "Double tap", "Shoot from two barrels at once"},  // Shotgun_DoubleShot
    {{{2, 4, 6, 100, 8}, 100},
     2,
     true,
     true,
     "Logger drone",
     "Orbits the engineer and damages enemies"},  // Automat_DroneSaw
    {{{3, 5, 2, 50, 3}, 100},
     5,
     true,
     true,
     "Combat drone",
     "Orbits the engineer and shoots at enemies"},  // Automat_DroneShooter
    {kNoValues, 8, true, false, "Logging site",
     "More 'Logger' drones, increased damage and speed"},  // Automat_DroneSawUp
    {kNoValues, 10, true, false, "Assault drone",
     "Enhanced combat drone that can actually aim"},  // Automat_DroneShooterUp
    {{{25, 50, 75, 100, 125}, 200},
     0,
     false,
     false,
     "Force barrier",
     "Силовой барьер окружает отряд и наносит урон всем, кто пытается его преодолеть."},  // Automat_ForceBarrier
    {{{4, 5, 6, 7, 8}, 100},
     2,
     true,
     false,
     "Shrapnel grenade",
     "Explosions generate damaging shrapnel"},                                             // Grenade_Shrapnel
    {{{5, 10, 15, 20, 25}, 50}, 0, false, false, nullptr, nullptr},                        // Grenade_Molotov
    {kNoValues, 0, false, false, nullptr, nullptr},                                        // Grenade_Multicast
    {kNoValues, 8, true, false, "Cluster grenade", "Explosions generate small bomblets"},  // Grenade_Cluster
    {kNoValues, 5, true, false, "Stun grenade", "Stuns enemies damaged by explosion"},     // Grenade_Stun
    {kNoValues, 10, true, false, "Paralysis charge", "Also stuns elites and bosses"},      // Grenade_StunUp
    {Flat(100), 2, true, false, "Freeze", "Freezes enemies on hit"},                       // Pistol_FreezeShot
    {Flat(100), 10, true, false, "Cold blast", "Also freezes enemies near target"},        // Pistol_AoeFreezeShot
    {Flat(100), 5, true, false, "Ricochet", "Bullets bounce towards nearby enemies"},      // Pistol_RicochetShot
    {Flat(100), 8, true, false, "Greased bullets",
     "Bullets bounce towards nearby enemies multiple times in a row"},     // Pistol_MultiRicochetShot
    {Flat(2), 2, true, false, "Piercing", "Bullets penetrate one enemy"},  // Rifle_Penetration
    {Flat(20), 8, true, false, "Armor-piercing round",
     "Increases damage by 20%. Bullets penetrate multiple enemies"},  // Rifle_PenetrationUp
    {Flat(20), 5, true, false, "Aimed shot", "Increases damage against elites and bosses by 20%"},  // Rifle_AimedShot
    {Flat(50), 10, true, false, "Headhunter",
     "Increases critical chance against elites and bosses by 50%"},  // Rifle_AimedShotUp
    {kNoValues, 0, false, false, nullptr, nullptr},                  // Medic_AutoHealing
    {kNoValues, 0, false, false, nullptr, nullptr},                  // Medic_Defibrillator
    {kNoValues, 0, false, false, nullptr, nullptr},                  // Medic_ForceBarrier
    {kNoValues, 0, false, false, nullptr, nullptr},                  // Medic_ForceBarrierUp
    {kNoValues, 0, false, false, nullptr, nullptr},                  // Arsonist_Molotov
}};

// The prefix ends in a space and the suffix begins with the percent sign, so the number goes
// between them with nothing added: with 15, the armor text reads "Decreases damage received by
// squad by 15%".
struct ArmyTexts {
  const char* title;
  const char* prefix;
  const char* suffix;
};

// Indexed by ArmyAbilityType.
constexpr std::array<ArmyTexts, AbilityCatalogue::kArmyAbilityTypes> kArmyTexts = {{
    {"Regeneration", "Replenishes squad health by ", "% every 5 seconds"},
    {"Heart of steel", "Increased squad health by ", "%"},
    {"Powerful warhead", "Increases damage dealt by squad by ", "%"},
    {"Kevlar armor", "Decreases damage received by squad by ", "%"},
    {"Военные ботинки", "Увеличивает скорость передвижения отряда на ", "%"},
    {"Barrel rifling", "Increases bullets velocity by ", "%"},
    {"Expert", "Increases squad experience gain by ", "%"},
    {"Жадность", "Увеличивает количество получаемой валюты на ", "%"},
    {"Магнит", "Увеличивает радиус подбора предметов на ", "%"},
}};

// Complete sentences with no value inserted, so the numbers in them are plain text and do not
// follow a change to the effect.
struct EvolutionTexts {
  const char* title;
  const char* description;
};

// Indexed by EvolutionAbilityType.
constexpr std::array<EvolutionTexts, AbilityCatalogue::kEvolutionAbilityTypes> kEvolutionTexts = {{
    {"Дефибриллятор", "При гибели союзника воскрешает его с 50% здоровья, но не более одного союзника за 10 секунд"},
    {"Лесоповал", "Дроны не требуют повторной активации и передвигаются на 50% быстрее"},
}};

// One comparison covers both ends of the range: a negative enum value turns into a huge unsigned
// index and fails it just as a too large one does. The pointer leads into a static table, so it
// stays valid and must not be freed.
template <class Table, class Enum>
const typename Table::value_type* Find(const Table& table, Enum type) {
  const auto i = static_cast<std::size_t>(type);
  return i < table.size() ? &table[i] : nullptr;
}

}  // namespace

// No army row contains a 0, so a result of 0 can only mean a type outside the table.
float AbilityCatalogue::ArmyValue(ArmyAbilityType type, int level) {
  const LevelValues* v = Find(kArmyValues, type);
  return v ? v->At(level) : 0.0f;
}

// Here 0 is ambiguous: it comes back for a type outside the table and also for rows filled with
// kNoValues, such as the stun grenade.
float AbilityCatalogue::UnitValue(UnitAbilityType type, int level) {
  const UnitEntry* e = Find(kUnitEntries, type);
  return e ? e->values.At(level) : 0.0f;
}

// 0 is not a sign that the ability is available: a plain "class level is at least this" test would
// pass for abilities without a level count, so HasUnitLevel has to be asked as well.
int AbilityCatalogue::UnitUnlockLevel(UnitAbilityType type) {
  const UnitEntry* e = Find(kUnitEntries, type);
  return e ? e->unlockLevel : 0;
}

// The null test must stay on the left: it stops the evaluation before a missing row is read.
bool AbilityCatalogue::HasUnitLevel(UnitAbilityType type) {
  const UnitEntry* e = Find(kUnitEntries, type);
  return e && e->hasLevel;
}

bool AbilityCatalogue::HasUnitNextLevels(UnitAbilityType type) {
  const UnitEntry* e = Find(kUnitEntries, type);
  return e && e->hasNextLevels;
}

// Null only for a type outside the table, since every army row has its three texts.
const char* AbilityCatalogue::ArmyTitle(ArmyAbilityType type) {
  const ArmyTexts* t = Find(kArmyTexts, type);
  return t ? t->title : nullptr;
}

const char* AbilityCatalogue::ArmyDescriptionPrefix(ArmyAbilityType type) {
  const ArmyTexts* t = Find(kArmyTexts, type);
  return t ? t->prefix : nullptr;
}

const char* AbilityCatalogue::ArmyDescriptionSuffix(ArmyAbilityType type) {
  const ArmyTexts* t = Find(kArmyTexts, type);
  return t ? t->suffix : nullptr;
}

// Also null for seven rows inside the table: molotov, multicast, the four medic abilities and the
// arsonist's. Test the result before making a std::string of it.
const char* AbilityCatalogue::UnitTitle(UnitAbilityType type) {
  const UnitEntry* e = Find(kUnitEntries, type);
  return e ? e->title : nullptr;
}

const char* AbilityCatalogue::UnitDescription(UnitAbilityType type) {
  const UnitEntry* e = Find(kUnitEntries, type);
  return e ? e->description : nullptr;
}

const char* AbilityCatalogue::EvolutionTitle(EvolutionAbilityType type) {
  const EvolutionTexts* t = Find(kEvolutionTexts, type);
  return t ? t->title : nullptr;
}

const char* AbilityCatalogue::EvolutionDescription(EvolutionAbilityType type) {
  const EvolutionTexts* t = Find(kEvolutionTexts, type);
  return t ? t->description : nullptr;
}
