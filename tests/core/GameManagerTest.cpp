/*
 * Checks GameManager together with the key-value store beneath it: what the first start writes,
 * which stored values are cached or held to limits, and how statistics, prices, pause and tutorial
 * flags follow from them. Tests typically write raw keys through PersistentStore and read through
 * the manager, or the reverse. Since the manager remembers a value after its first read, a key
 * must be written before that read, or a fresh manager must do the reading. The last test works
 * without the fixture and ends a forked child at successive file writes.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "core/GameManager.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "support/FaultyVfs.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace {

struct GameManagerTest : GameFixture {
  // Creating the manager does not run its Start; that waits for the first RunFrames, so a test can
  // fill the store beforehand.
  GameManager* game = MakeGameManager();
};

TEST_F(GameManagerTest, FreshInstallation) {
  RunFrames(1);  // Start runs the first-start initialisation
  EXPECT_EQ(game->GetCurrentProgressionLevel(), 1);
  EXPECT_EQ(game->GetCoinsBalance(), 0);
  EXPECT_EQ(game->GetTokensBalance(), 0);
  for (WeaponType t :
       {WeaponType::Pistol, WeaponType::Shotgun, WeaponType::Automat, WeaponType::Grenade, WeaponType::Rifle})
    EXPECT_EQ(game->GetUnitCurrentLevel(t), 1);
  EXPECT_TRUE(game->IsWeaponTypeWasUnlocked(WeaponType::Pistol));
  for (WeaponType t : {WeaponType::Shotgun, WeaponType::Automat, WeaponType::Grenade, WeaponType::Rifle})
    EXPECT_FALSE(game->IsWeaponTypeWasUnlocked(t));
  EXPECT_EQ(game->GetPlayerArmyCompositionInType(0), 0);
  EXPECT_EQ(game->GetPlayerArmyCompositionInType(1), 1);
  EXPECT_EQ(game->GetPlayerArmyCompositionInType(2), 0);
  EXPECT_EQ(PersistentStore::GetInt("FirstStartParamsInit"), 1);
  EXPECT_EQ(PersistentStore::GetInt("PlayerArmyComposition_Place_1"), 1);
  // The getters return 0 for an absent key too, so only HasKey can tell a written zero from one
  // that was never stored. The coin balance is written; the empty place 0 is not.
  EXPECT_TRUE(PersistentStore::HasKey("CoinsBalance"));
  EXPECT_FALSE(PersistentStore::HasKey("PlayerArmyComposition_Place_0"));
}

TEST_F(GameManagerTest, ClassStatisticsRoundHalvesToEven) {
  struct Case {
    WeaponType type;
    int level;
    int health;
    int damage;
  };
  // The halves fall on both sides: rounding half up would turn 80.5 into 81 and 62.5 into 63, and
  // truncation would turn 73.5 into 73, so only halves to even passes all the rows.
  const Case cases[] = {
      {WeaponType::Pistol, 1, 200, 70},   {WeaponType::Pistol, 2, 210, 74},  // 73.5 -> 74
      {WeaponType::Pistol, 4, 230, 80},                                      // 80.5 -> 80
      {WeaponType::Grenade, 6, 250, 62},                                     // 62.5 -> 62
      {WeaponType::Rifle, 2, 210, 399},   {WeaponType::Rifle, 3, 220, 418},
      {WeaponType::Automat, 11, 300, 38},  // 37.5 -> 38
      {WeaponType::Shotgun, 0, 200, 50},   // a stored level <= 0 reads as 1
  };
  for (const Case& c : cases) {
    game->SetUnitLevel(c.type, c.level);
    EXPECT_EQ(game->GetUnitBaseHealthValue(c.type), c.health) << static_cast<int>(c.type) << " L" << c.level;
    EXPECT_EQ(game->GetUnitBaseDamageValue(c.type), c.damage) << static_cast<int>(c.type) << " L" << c.level;
  }
  // Medic has no statistics of its own: its damage is 0, and its level reads as 1.
  EXPECT_EQ(game->GetUnitBaseDamageValue(WeaponType::Medic), 0);
  EXPECT_EQ(game->GetUnitCurrentLevel(WeaponType::Medic), 1);
}

TEST_F(GameManagerTest, ClassStatisticsAreExactOverEveryLevel) {
  // base * (1 + (L - 1) * 0.05) = base * (19 + L) / 20, halves to even, in exact integers.
  const auto exact = [](int base, int level) {
    const long long n = static_cast<long long>(base) * (19 + level);
    long long q = n / 20;
    // Doubling the remainder compares it with a half without leaving integers. For base 50 at
    // level 4, n is 1150, q is 57 and the remainder 10; twice that is exactly 20 and 57 is odd, so
    // the result is 58.
    const long long twiceRemainder = 2 * (n % 20);
    if (twiceRemainder > 20 || (twiceRemainder == 20 && q % 2 == 1)) ++q;
    return static_cast<int>(q);
  };
  const struct {
    WeaponType type;
    int baseDamage;
  } classes[] = {{WeaponType::Pistol, 70},
                 {WeaponType::Shotgun, 50},
                 {WeaponType::Automat, 25},
                 {WeaponType::Grenade, 50},
                 {WeaponType::Rifle, 380}};
  for (const auto& c : classes) {
    for (int level = 1; level <= 60; ++level) {
      game->SetUnitLevel(c.type, level);
      EXPECT_EQ(game->GetUnitBaseDamageValue(c.type), exact(c.baseDamage, level))
          << static_cast<int>(c.type) << " L" << level;
      // Health never needs rounding, because 200 * (19 + L) / 20 is 10 * (19 + L); the damage
      // bases are what exercise the halves.
      EXPECT_EQ(game->GetUnitBaseHealthValue(c.type), exact(200, level)) << static_cast<int>(c.type) << " L" << level;
    }
  }
  game->SetUnitLevel(WeaponType::Shotgun, 4);
  EXPECT_EQ(game->GetUnitBaseDamageValue(WeaponType::Shotgun), 58);  // 57.5, which floating point made 57
  game->SetUnitLevel(WeaponType::Grenade, 4);
  EXPECT_EQ(game->GetUnitBaseDamageValue(WeaponType::Grenade), 58);
}

TEST_F(GameManagerTest, ValuesAreReadOnceButTheCompositionEveryTime) {
  // These writes must precede the getters below, since the first read fills the cache.
  PersistentStore::SetInt("CoinsBalance", 40);
  PersistentStore::SetInt("UnitLevel_Rifle", 3);
  EXPECT_EQ(game->GetCoinsBalance(), 40);
  EXPECT_EQ(game->GetUnitCurrentLevel(WeaponType::Rifle), 3);
  PersistentStore::SetInt("CoinsBalance", 99);  // behind the manager's back
  PersistentStore::SetInt("UnitLevel_Rifle", 7);
  EXPECT_EQ(game->GetCoinsBalance(), 40);
  EXPECT_EQ(game->GetUnitCurrentLevel(WeaponType::Rifle), 3);
  // The composition has no cache, so a direct write to the store shows at once.
  PersistentStore::SetInt("PlayerArmyComposition_Place_2", 5);
  EXPECT_EQ(game->GetPlayerArmyCompositionInType(2), 5);
  EXPECT_EQ(game->GetPlayerArmyCompositionInType(3), 0);
  // Places run from 0 to 2. Reading outside them gives 0, and writing outside them must not create
  // a stray key.
  game->SetPlayerArmyComposition(7, 2);  // no such place: nothing written
  EXPECT_FALSE(PersistentStore::HasKey("PlayerArmyComposition_Place_7"));
  // Setters keep the cache and the store together.
  game->SetCoinsBalance(12);
  EXPECT_EQ(PersistentStore::GetInt("CoinsBalance"), 12);
  EXPECT_EQ(game->GetCoinsBalance(), 12);
}

TEST_F(GameManagerTest, UnlockFlagIsExactlyOneAndProgressionZeroReadsAsOne) {
  // Any stored number other than 1 means locked, even a nonzero one such as 2; unlocking
  // overwrites it with 1.
  PersistentStore::SetInt("WeaponUnlockStatus_Rifle", 2);
  PersistentStore::SetInt("WeaponUnlockStatus_Shotgun", 1);
  EXPECT_FALSE(game->IsWeaponTypeWasUnlocked(WeaponType::Rifle));
  EXPECT_TRUE(game->IsWeaponTypeWasUnlocked(WeaponType::Shotgun));
  game->SetWeaponUnlocked(WeaponType::Rifle);
  EXPECT_TRUE(game->IsWeaponTypeWasUnlocked(WeaponType::Rifle));
  EXPECT_EQ(PersistentStore::GetInt("WeaponUnlockStatus_Rifle"), 1);
  EXPECT_FALSE(game->IsWeaponTypeWasUnlocked(WeaponType::Medic));

  GameObject* other = GameObject::Create("second store reader");
  PersistentStore::SetInt("CurrentProgressionLevel", -3);
  // No frame runs after this, so g2 is still valid on the lines below although it has marked
  // itself for destruction.
  GameManager* g2 = other->AddComponent<GameManager>();  // a second copy destroys itself...
  EXPECT_EQ(GameManager::Instance, game);
  EXPECT_EQ(g2->GetCurrentProgressionLevel(), -3);  // ...but a negative level is returned as stored
}

TEST_F(GameManagerTest, StoredValuesAreHeldToWhatTheFormulasHandle) {
  struct Case {
    const char* name;
    long long classLevel;  // stored for the pistol class
    int expectedLevel;
  };
  // The row at the cap shows that the limit itself is accepted unchanged, while the larger ones
  // come down to it and the negative one goes up to 1.
  const Case cases[] = {
      {"ten million", 10000000, GameManager::kMaxClassLevel},
      {"int maximum", 2147483647, GameManager::kMaxClassLevel},
      {"at the cap", GameManager::kMaxClassLevel, GameManager::kMaxClassLevel},
      {"negative", -5, 1},
  };
  // Worked out from the cap with the level formula, so that a different cap needs no new number
  // here.
  const int health = static_cast<int>((1 + (GameManager::kMaxClassLevel - 1) * 0.05) * 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A second manager destroys itself at the end of the frame, but reads afresh until then.
    PersistentStore::SetInt("UnitLevel_Pistol", static_cast<int>(c.classLevel));
    // Each case needs its own manager, because one that has already read the pistol level would
    // answer from its cache.
    GameManager* fresh = GameObject::Create("reader")->AddComponent<GameManager>();
    EXPECT_EQ(fresh->GetUnitCurrentLevel(WeaponType::Pistol), c.expectedLevel);
    if (c.expectedLevel == GameManager::kMaxClassLevel) {
      EXPECT_EQ(fresh->GetUnitBaseHealthValue(WeaponType::Pistol), health);
      EXPECT_GT(fresh->GetUnitBaseDamageValue(WeaponType::Pistol), 0);
      // The price is 25 coins times the level, so it is computed from the capped level and not
      // from the stored one.
      EXPECT_EQ(fresh->GetUnitUpgradePriceInCoins(WeaponType::Pistol), GameManager::kMaxClassLevel * 25);
    }
  }
  // A level set beyond the cap is held to it as well.
  game->SetUnitLevel(WeaponType::Rifle, 2147483647);
  EXPECT_EQ(game->GetUnitCurrentLevel(WeaponType::Rifle), GameManager::kMaxClassLevel);
  EXPECT_GT(game->GetUnitBaseDamageValue(WeaponType::Rifle), 0);

  // Progression is capped at the top only; a negative one comes back as stored, as the test above
  // shows. Negative balances read as 0.
  PersistentStore::SetInt("CurrentProgressionLevel", 2147483647);
  PersistentStore::SetInt("CoinsBalance", -50);
  PersistentStore::SetInt("TokensBalance", -1);
  GameManager* fresh = GameObject::Create("reader")->AddComponent<GameManager>();
  EXPECT_EQ(fresh->GetCurrentProgressionLevel(), GameManager::kMaxProgressionLevel);
  EXPECT_EQ(fresh->GetCoinsBalance(), 0);
  EXPECT_EQ(fresh->GetTokensBalance(), 0);
}

// The start writes the coin balance back; one it cannot read as a whole number used to become 0.
TEST_F(GameManagerTest, TheStartKeepsABalanceItCannotReadAsAWholeNumber) {
  // The balance is stored as text. Start has to read it as 1234 before writing it back, and the
  // later GetInt confirms that the store still holds that amount.
  PersistentStore::SetString("CoinsBalance", "1234");
  RunFrames(1);
  EXPECT_EQ(game->GetCoinsBalance(), 1234);
  EXPECT_EQ(PersistentStore::GetInt("CoinsBalance"), 1234);

  PersistentStore::SetString("TokensBalance", "lots");
  // The unreadable text is set aside under a key that ends in the current second, which the test
  // cannot know exactly. The two clock readings bracket the call that does it.
  const auto before = std::chrono::system_clock::now();
  EXPECT_EQ(game->GetTokensBalance(), 0);
  const auto after = std::chrono::system_clock::now();
  std::string kept;
  // Rounding down to whole seconds includes the second in which the call began: readings of 10.9
  // and 11.1 try the keys for 10 and 11.
  for (auto t = std::chrono::floor<std::chrono::seconds>(before); t <= after; t += std::chrono::seconds(1)) {
    const std::string key = "TokensBalance.unreadable-" + std::to_string(t.time_since_epoch().count());
    if (PersistentStore::HasKey(key)) kept = PersistentStore::GetString(key);
  }
  EXPECT_EQ(kept, "lots");
}

TEST_F(GameManagerTest, UpgradePricesNeedBothBalances) {
  game->SetCoinsBalance(24);
  EXPECT_FALSE(game->IsEnoughCoinsForUpgrade(WeaponType::Pistol));
  game->SetCoinsBalance(25);
  EXPECT_TRUE(game->IsEnoughCoinsForUpgrade(WeaponType::Pistol));
  game->SetUnitLevel(WeaponType::Pistol, 3);
  EXPECT_EQ(game->GetUnitUpgradePriceInCoins(WeaponType::Pistol), 75);
  EXPECT_EQ(game->GetUnitUpgradePriceInTokens(WeaponType::Pistol), 30);
  // One token short of the price of 30, just as 24 coins were one short of 25, so an off-by-one
  // comparison would show.
  game->SetTokensBalance(29);
  EXPECT_FALSE(game->IsEnoughTokensForUpgrade(WeaponType::Pistol));
}

// The subscriber is a plain function without an object to hold its count, so the count is a global
// and the test resets it before subscribing.
int g_coinEvents = 0;
void CountCoinEvent() { ++g_coinEvents; }

TEST_F(GameManagerTest, CoinWritesRaiseTheirEventTokenWritesDoNot) {
  g_coinEvents = 0;
  GameManager::onChangedCoinsBalance.Subscribe<&CountCoinEvent>();
  game->SetCoinsBalance(game->GetCoinsBalance());  // unchanged value still raises it
  game->SetTokensBalance(5);
  GameManager::onChangedCoinsBalance.Unsubscribe<&CountCoinEvent>();
  // Two balances were written but one event is expected: the coin write raises it even without a
  // change, and the token write does not.
  EXPECT_EQ(g_coinEvents, 1);
}

TEST_F(GameManagerTest, LevelEndsOncePerLevelAndPauseSetsTheTimeScale) {
  game->WinLevel();
  EXPECT_TRUE(game->LevelIsEnd());
  game->LoseLevel();  // ignored: the level already ended as a win
  EXPECT_TRUE(game->LevelIsEnd());
  game->RestartParams();
  EXPECT_FALSE(game->LevelIsEnd());

  // An unpause restores the scale that the pause found, so the normal scale has to be in force
  // before pausing for the check below to hold.
  Time::SetTimeScale(GameManager::kNormalTimeScale);  // as the start-up sets it
  game->SetPause(true, false);
  EXPECT_TRUE(game->IsPaused());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  game->SetPause(false, true);
  EXPECT_FALSE(game->IsPaused());
  EXPECT_FLOAT_EQ(Time::timeScale(), GameManager::kNormalTimeScale);
  EXPECT_EQ(game->GetCurrentLevelObjectiveNumber(), 0);
}

TEST_F(GameManagerTest, AnUnpauseRestoresTheSpeedThePauseInterrupted) {
  Time::SetTimeScale(2.6f);  // a sped-up game
  game->SetPause(true, false);
  // If this call saved the current scale it would save 0, and the unpause would leave time
  // standing still.
  game->SetPause(true, false);  // a second pause over the first keeps the speed it interrupted
  EXPECT_EQ(Time::timeScale(), 0.0f);
  game->SetPause(false, false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.6f);

  GameManager::SetDevelopmentKeysEnabled(true);  // the Space key pauses and resumes the same way
  Time::SetTimeScale(1.3f);
  // Press and release each get a frame of their own, so the second press counts as a new one. It
  // arrives while the time scale is 0, which shows that frames still handle keys during a pause.
  for (int press = 0; press < 2; ++press) {
    Input::QueueKey(KeyCode::Space, true);
    RunFrames(1);
    Input::QueueKey(KeyCode::Space, false);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), press == 0 ? 0.0f : 1.3f);
  }
  // The switch is static and outlives this manager, so it is turned off again for the tests that
  // follow.
  GameManager::SetDevelopmentKeysEnabled(false);
}

TEST_F(GameManagerTest, TutorialFlagsAreTestAndSetOnTheirExactKeys) {
  struct Case {
    TutorialStep step;
    bool started;
    const char* key;
  };
  // The two Movement rows show the flag choosing between the StepStarted and StepCompleted keys,
  // and that this step's key ends at the underscore. Started and Completed have whole keys of
  // their own. A changed key would no longer find the flags already stored under it.
  const Case cases[] = {
      {TutorialStep::Started, false, "TutorialStarted"},
      {TutorialStep::Completed, true, "TutorialCompleted"},
      {TutorialStep::Movement, true, "TutorialStepStarted_TutorialStep_"},
      {TutorialStep::Movement, false, "TutorialStepCompleted_TutorialStep_"},
      {TutorialStep::Shooting, true, "TutorialStepStarted_TutorialStep_Shooting"},
      {TutorialStep::Objectives, false, "TutorialStepCompleted_TutorialStep_Objectives"},
      {TutorialStep::Transport, true, "TutorialStepStarted_TutorialStep_Transport"},
      {TutorialStep::LevelUp, false, "TutorialStepCompleted_TutorialStep_LevelUp"},
  };
  for (const Case& c : cases) {
    // The query has a side effect: the first call answers false and stores 1, so the same call two
    // lines down answers true.
    EXPECT_FALSE(game->IsTutorialStepEventWasSended(c.step, c.started)) << c.key;
    EXPECT_EQ(PersistentStore::GetInt(c.key), 1) << c.key;
    EXPECT_TRUE(game->IsTutorialStepEventWasSended(c.step, c.started)) << c.key;
  }
  // An unknown step is not remembered, so asking again still gives false.
  EXPECT_FALSE(game->IsTutorialStepEventWasSended(static_cast<TutorialStep>(42), true));
  EXPECT_FALSE(game->IsTutorialStepEventWasSended(static_cast<TutorialStep>(42), true));
}

// The first start runs in a child process that ends itself just before its n-th write to a file,
// for n = 1, 2, ... until a start completes: at no point may the first-start flag stand without
// the squad's first place, or the player would have an empty squad for ever.
TEST(GameManagerFirstStart, AKillAtAnyWriteNeverLeavesTheFlagWithoutTheSquad) {
  // These two guard against a loop that proves nothing: some run must have stopped before anything
  // was stored, and some run must have stored both values.
  bool sawNeither = false;
  bool sawBoth = false;
  // 200 is only an upper bound; the loop ends at the first n that exceeds the number of writes a
  // start makes.
  for (int n = 1; n <= 200; ++n) {
    SCOPED_TRACE("killed before write " + std::to_string(n));
    // A new directory for each n makes each child begin from an empty store, and thus a first
    // start.
    TempDir dir;
    FaultyVfs vfs;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Debug::SetEchoToStderr(false);
      PersistentStore::Open(dir.path());
      // Set after Open, so that n counts the writes that follow the opening of the store.
      vfs.ExitAtWrite(n);
      Engine engine;
      GameObject::Create("GameManager")->AddComponent<GameManager>()->StartInit();
      // _exit skips destructors and exit handlers, so the child's copies of dir and vfs do not
      // clean up what the parent still needs, and the child never returns into the test runner.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    // 0 means the start completed and kExitCode that it was cut short; any other code is a
    // different failure and must not pass as a kill.
    ASSERT_TRUE(code == 0 || code == FaultyVfs::kExitCode) << code;

    // The parent reopens the files as a restarted game would, so it judges what really reached the
    // disk.
    ASSERT_TRUE(PersistentStore::Open(dir.path()));
    const bool flag = PersistentStore::GetInt("FirstStartParamsInit") != 0;
    const int place = PersistentStore::GetInt("PlayerArmyComposition_Place_1");
    PersistentStore::Close();
    // This is an implication: a place without the flag is accepted, and only the flag without the
    // place fails.
    EXPECT_TRUE(!flag || place == 1) << "flag set, place " << place;
    sawBoth = sawBoth || (flag && place == 1);
    sawNeither = sawNeither || (!flag && place == 0);
    // Once a start completes, a larger n would only run the same complete start again.
    if (code == 0) break;
  }
  EXPECT_TRUE(sawNeither);
  EXPECT_TRUE(sawBoth);
}

}  // namespace
