/*
 * Drives the level-up panel through a whole choice: it opens and pauses the game, the cards grow
 * in, a tap or key picks one, and play resumes after the close. Input goes through the engine's
 * queues, so the frames run between steps are part of what is checked. Results are read from the
 * game manager, the recorded analytics events, the time scale and a count of closing events.
 * Further tests cover card layout, the stars, and how the open abilities follow soldiers who join
 * and fall.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/object/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/EventReporter.h"
#include "services/GameIcons.h"
#include "squad/SquadTestScene.h"
#include "ui_level/ChoiceCard.h"
#include "ui_level/StarsUI.h"

namespace {

using A = UnitAbilityType;
using Kind = ChoiceOffer::Kind;

// A global, because the event is subscribed with a plain function that has no object to count in.
int g_closings = 0;
void CountClosing() { ++g_closings; }
// The answer that makes the panel treat a choice on progression level 1 as the tutorial's first.
bool TutorialHasNotShownTheChoice() { return false; }

struct ChoosingPanelTest : SquadTestScene {
  ChoosingPanelTest() {
    GameObject::Create("EventReporter")->AddComponent<EventReporter>();
    // The counter outlives a test, so it starts from zero before the subscription.
    g_closings = 0;
    ChoosingPanelScript::onClosedChoosingPanel.Subscribe<&CountClosing>();
    RunFrames(1);
  }
  // All of this is static state that would otherwise reach the next test: the subscription, the
  // tutorial query, the development keys and the screen size.
  ~ChoosingPanelTest() override {
    ChoosingPanelScript::onClosedChoosingPanel.Unsubscribe<&CountClosing>();
    ChoosingPanelScript::SetTutorialQuery(nullptr);
    GameManager::SetDevelopmentKeysEnabled(false);
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }

  // Runs frames until the cards take input; false if they never do within two seconds.
  bool WaitForInput() {
    // The limit turns a panel that never gets ready into a failed check instead of an endless
    // loop. If the cards already take input, no frame is run.
    for (int i = 0; i < 120 && !panel->IsAcceptingInput(); ++i) RunFrames(1);
    return panel->IsAcceptingInput();
  }
  // A press and release at the centre of a card, through the engine's pointer path.
  void Tap(int button) {
    // Press and release are handled in separate frames, so a tap costs two frames, which the
    // timing below counts on.
    const Vector2 at = panel->ButtonScreenRect(button).center();
    Input::QueuePointerDown(0, at);
    RunFrames(1);
    Input::QueuePointerUp(0, at);
    RunFrames(1);
  }
  void Key(KeyCode key) {
    Input::QueueKey(key, true);
    RunFrames(1);
    Input::QueueKey(key, false);
    RunFrames(1);
  }
  std::vector<std::string> LevelUpEvents() const {
    std::vector<std::string> found;
    // Keeps events that start with the prefix, so other reports do not disturb the counts.
    for (const std::string& e : recorders.analyticsA.Events())
      if (e.rfind("Squad level up:", 0) == 0) found.push_back(e);
    return found;
  }
  float CardScale(int button) const {
    const ChoiceCard* card = panel->Card(button);
    // A missing card gives -1, which cannot be mistaken for a card that has not started to grow,
    // at 0.
    return card ? card->transform()->localScale().x : -1.0f;
  }
  static std::string TextOf(const Text* text) { return text ? text->text() : "<no text>"; }
  std::string CardTitle(int button) const {
    const ChoiceCard* card = panel->Card(button);
    return TextOf(card ? card->TitleText() : nullptr);
  }
  std::string CardDescription(int button) const {
    const ChoiceCard* card = panel->Card(button);
    return TextOf(card ? card->DescriptionText() : nullptr);
  }
  int Background(int button) const {
    const ChoiceCard* card = panel->Card(button);
    return card ? card->BackgroundEntry() : -1;
  }
  UiSprite Icon(int button) const {
    const ChoiceCard* card = panel->Card(button);
    const Image* image = card ? card->Icon() : nullptr;
    // Solid stands for a missing card or image, so comparing with a real icon fails instead of
    // crashing.
    return image ? image->sprite() : UiSprite::Solid;
  }
  UiSprite SmallIcon(int button) const {
    const ChoiceCard* card = panel->Card(button);
    const Image* image = card ? card->SmallIcon() : nullptr;
    return image ? image->sprite() : UiSprite::Solid;
  }
  const StarsUI& Stars(int button) const {
    // Lets the function return a reference when there is no card.
    static StarsUI none;
    const ChoiceCard* card = panel->Card(button);
    const StarsUI* stars = card ? card->Stars() : nullptr;
    return stars ? *stars : none;
  }
  // Reference pixels.
  Vector2 CardSize(int button) const {
    const ChoiceCard* card = panel->Card(button);
    const RectTransform* rect = card ? card->Rect() : nullptr;
    return rect ? rect->sizeDelta() : Vector2{};
  }
  // Screen pixels per reference pixel of a card's contents.
  float CardPixelScale(int button) const {
    const Vector2 size = CardSize(button);
    // Height on screen over height in reference pixels: a card 300 high drawn 150 pixels high
    // gives 0.5, and a font of 30 then measures 15 pixels. A missing card has height 0 and is kept
    // out of the division.
    return size.y > 0.0f ? panel->ButtonScreenRect(button).height / size.y : 0.0f;
  }
  float FontSize(const Text* text) const { return text ? text->fontSize() : 0.0f; }
  static bool JoystickShown() {
    const JoystickPanelScript* joystick = JoystickPanelScript::Instance;
    const Canvas* canvas = joystick ? joystick->GetComponent<Canvas>() : nullptr;
    return canvas && canvas->enabled();
  }
};

TEST_F(ChoosingPanelTest, ALevelUpPausesAndATappedCardAppliesItThenPlayResumesAtTheInterruptedSpeed) {
  // Set before the pistol joins, because joining opens what the class level has unlocked at that
  // moment.
  game->SetUnitLevel(WeaponType::Pistol, 10);
  PlayerUnitScript* pistol = Join(WeaponType::Pistol);
  // Differs from the normal 1, so that a panel resuming at a fixed speed would be noticed.
  Time::SetTimeScale(2.0f);  // the HUD's speed boost
  // Enough experience to take the squad from level 1 to level 2.
  squad->IncreaseExperienceAmount(50.0f);

  ASSERT_TRUE(panel->IsOpen());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(JoystickShown());
  EXPECT_EQ(TextOf(panel->TitleText()), "SQUAD LEVEL: 2");
  EXPECT_EQ(TextOf(panel->DescriptionText()), "Select gain");
  // The pistol is the only class, so it fills the first card and the other two fall to squad
  // abilities.
  EXPECT_EQ(panel->OfferOn(0), ChoiceOffer::Unit(A::Pistol_FreezeShot, 1));
  EXPECT_EQ(CardTitle(0), "Freeze");
  EXPECT_EQ(CardDescription(0), "Freezes enemies on hit");
  EXPECT_EQ(Background(0), ChoosingPanelLook::kUnitButtonSprite);
  EXPECT_EQ(SmallIcon(0), GameIcons::Pistol);
  EXPECT_EQ(Icon(0), GameIcons::Freeze);
  EXPECT_TRUE(Stars(0).IsYellowStarShown());
  for (int b = 1; b < 3; ++b) {
    EXPECT_EQ(panel->OfferOn(b).kind, Kind::Army);
    EXPECT_EQ(Background(b), ChoosingPanelLook::kArmyButtonSprite);
    EXPECT_EQ(SmallIcon(b), GameIcons::Squad);
    // Nothing has been taken yet, so the next level is 1 and one star is full.
    EXPECT_EQ(Stars(b).FullStarsShown(), 1);
  }

  // The cards grow one after another, and take no tap before the last has started.
  Tap(0);
  EXPECT_TRUE(LevelUpEvents().empty());
  // The tap above took two frames; with these sixteen that makes 18 / 60 = 0.3 s.
  RunFrames(16);  // 0.3 s of real time
  // The first card is growing while the second has not begun, which shows that they start in turn.
  EXPECT_GT(CardScale(0), 0.0f);
  EXPECT_EQ(CardScale(1), 0.0f);
  EXPECT_FALSE(panel->IsAcceptingInput());
  ASSERT_TRUE(WaitForInput());
  // Game time has stood still all along, so the cards must have grown on real time.
  EXPECT_EQ(Time::timeScale(), 0.0f);

  Tap(0);
  EXPECT_EQ(pistol->Tier(), 2);  // the ability reached the pistol unit
  EXPECT_EQ(game->UnitAbilityLevel(A::Pistol_FreezeShot), 1);
  // The event names the squad level just reached and the title of the ability, not its number.
  EXPECT_EQ(LevelUpEvents(), std::vector<std::string>{"Squad level up:Level 1:Squad level 2:Ability Freeze"});
  EXPECT_FALSE(panel->IsAcceptingInput());
  Tap(1);  // too late: the pick is made
  RunFrames(30);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(Time::timeScale(), 2.0f);
  EXPECT_TRUE(JoystickShown());
  EXPECT_EQ(g_closings, 1);
  // Still one event, so the late tap on the second card picked nothing.
  EXPECT_EQ(LevelUpEvents().size(), 1u);
  // The taken base is gone and its follow-up stands at the end, behind the other base.
  EXPECT_EQ(panel->Offers().RemainingUnitAbilityTypes(),
            (std::vector<A>{A::Pistol_RicochetShot, A::Pistol_AoeFreezeShot}));
}

TEST_F(ChoosingPanelTest, TheDevelopmentKeyOpensItForSquadLevelOneAndKeysPickOnlyOnceTheCardsTakeInput) {
  Join(WeaponType::Pistol);
  GameManager::SetDevelopmentKeysEnabled(true);
  Key(KeyCode::Q);
  ASSERT_TRUE(panel->IsOpen());
  // No experience was gained, so the panel opens for the level the squad already has.
  EXPECT_EQ(panel->PlayerArmyLevel(), 1);
  Key(KeyCode::Alpha3);  // the cards are still coming
  ASSERT_TRUE(WaitForInput());
  // The key pressed while the cards were coming was dropped, not kept for later.
  EXPECT_TRUE(LevelUpEvents().empty());

  // Squad abilities are drawn at random, so the offer is read first and the expected title and
  // level are looked up from it.
  const ChoiceOffer third = panel->OfferOn(2);
  ASSERT_EQ(third.kind, Kind::Army);
  const std::string title = game->GetArmyAbilityTitle(third.armyAbility);
  Key(KeyCode::Alpha3);
  EXPECT_EQ(game->ArmyAbilityLevel(third.armyAbility), 1);
  EXPECT_EQ(LevelUpEvents(), std::vector<std::string>{"Squad level up:Level 1:Squad level 1:Ability " + title});
  // A second key after the pick must leave the count at one.
  Key(KeyCode::Alpha1);
  EXPECT_EQ(LevelUpEvents().size(), 1u);
}

TEST_F(ChoosingPanelTest, TheTutorialsFirstLevelUpShowsTwoCardsOnProgressionLevelOneOnly) {
  Join(WeaponType::Pistol);
  ChoosingPanelScript::SetTutorialQuery(&TutorialHasNotShownTheChoice);
  panel->OpenPanel(2);
  ASSERT_TRUE(WaitForInput());
  EXPECT_FALSE(panel->IsButtonShown(2));
  // The cards take input by now, so a scale of 0 means the third card is left out and not merely
  // late.
  EXPECT_EQ(CardScale(2), 0.0f);
  Tap(2);
  Key(KeyCode::Alpha3);
  // Neither the tap nor the key reaches the hidden card, while the key for the second one works
  // next.
  EXPECT_TRUE(LevelUpEvents().empty());
  Key(KeyCode::Alpha2);
  EXPECT_EQ(LevelUpEvents().size(), 1u);
  // Lets the panel finish closing before it is opened again.
  RunFrames(30);

  // The tutorial query still gives the same answer, so the progression level alone brings the
  // third card back.
  game->SetCurrentProgressionLevel(2);
  panel->OpenPanel(3);
  ASSERT_TRUE(WaitForInput());
  EXPECT_TRUE(panel->IsButtonShown(2));
  EXPECT_GT(CardScale(2), 0.0f);
}

TEST_F(ChoosingPanelTest, WithEverySquadAbilityAtItsLastLevelOnlySurvivalIsLeftAndItsFirstPickHealsHalf) {
  PlayerUnitScript* unit = Join(WeaponType::Pistol);  // class level 1: no class abilities
  for (ArmyAbilityType a : {ArmyAbilityType::AutoHealing, ArmyAbilityType::IncreaseArmor,
                            ArmyAbilityType::IncreaseDamage, ArmyAbilityType::IncreaseGainedExperience,
                            ArmyAbilityType::IncreaseMaxHealth, ArmyAbilityType::IncreaseProjectileSpeed})
    for (int pick = 1; pick <= StarsUI::kLastLevel; ++pick) {
      // Picks through GetArmyAbility do not wait for the cards to take input, so the panel is
      // opened again at once for the next pick.
      panel->OpenPanel(pick + 1);
      panel->GetArmyAbility(a);
    }
  RunFrames(30);
  EXPECT_TRUE(panel->Offers().RemainingArmyAbilityTypes().empty());
  // Leaves about 20 health, so that half the maximum can be healed without reaching full health.
  // With a maximum of 100 and no reduction, the damage of 80 drops to 30.
  unit->GetDamage(unit->HealthValue() - 20.0f, false);
  // Read back after the hit, so the comparison holds whatever part of the damage was let through.
  const float damage = unit->ReceivedDamageValue();

  panel->OpenPanel(40);
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(panel->OfferOn(b), ChoiceOffer::Heal()) << b;
    EXPECT_EQ(CardTitle(b), "Survival");
    EXPECT_EQ(CardDescription(b), "Fully restore health");
    EXPECT_TRUE(Stars(b).IsRedStarShown());
  }
  ASSERT_TRUE(WaitForInput());
  Tap(1);
  EXPECT_FLOAT_EQ(unit->ReceivedDamageValue(), damage - unit->HealthValue() / 2.0f);
  // The heal has no ability title, so the event ends right after "Ability ".
  EXPECT_EQ(LevelUpEvents().back(), "Squad level up:Level 1:Squad level 40:Ability ");
}

TEST_F(ChoosingPanelTest, OpeningAgainWhileItClosesKeepsTheGamePausedWithNewCards) {
  Join(WeaponType::Pistol);
  squad->IncreaseExperienceAmount(50.0f);
  ASSERT_TRUE(WaitForInput());
  Tap(0);
  // The tap has begun the close, but the closing event has not been sent yet.
  panel->OpenPanel(3);  // the next level-up arrives before the close has finished
  // Longer than the 30 frames in which a close finishes elsewhere, so a close still running
  // underneath would show.
  RunFrames(40);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The interrupted close sends no event; one is counted after the second pick.
  EXPECT_EQ(g_closings, 0);
  ASSERT_TRUE(WaitForInput());
  EXPECT_EQ(TextOf(panel->TitleText()), "SQUAD LEVEL: 3");
  Tap(0);
  RunFrames(30);
  // The second opening came while time stood still. A panel that stored the time scale again at
  // that point would resume at 0.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(g_closings, 1);
}

TEST_F(ChoosingPanelTest, NoChoiceAndNoPauseOnceTheLevelHasEnded) {
  Join(WeaponType::Pistol);
  game->WinLevel();
  squad->IncreaseExperienceAmount(50.0f);
  // The level-up itself still counts; just the choice is left out.
  EXPECT_EQ(squad->PlayerArmyLevel(), 2);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The cards stand side by side inside the screen, wider in landscape, with text that stays
// readable on a small phone.
TEST_F(ChoosingPanelTest, TheCardsFitSideBySideInPortraitAndLandscape) {
  Join(WeaponType::Pistol);
  struct Case {
    int width, height;
  };
  float portraitWidth = 0.0f, landscapeWidth = 0.0f;
  for (const Case c : {Case{540, 960}, Case{360, 640}, Case{960, 540}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Changed before the panel opens, so that the cards are laid out for this size.
    Screen::SetSize(c.width, c.height);
    panel->OpenPanel(2);
    ASSERT_TRUE(WaitForInput());
    // Input starts when the last card begins to grow, so its final rectangle needs these extra
    // frames.
    RunFrames(20);  // the last card has grown
    UiRect previous{};
    for (int b = 0; b < 3; ++b) {
      const UiRect r = panel->ButtonScreenRect(b);
      EXPECT_GE(r.x, 0.0f);
      // Half a pixel of tolerance covers rounding in the layout.
      EXPECT_LE(r.x + r.width, static_cast<float>(c.width) + 0.5f);
      EXPECT_GE(r.y, 0.0f);
      EXPECT_LE(r.y + r.height, static_cast<float>(c.height) + 0.5f);
      // The first card has no left neighbour to compare with.
      if (b > 0) {
        EXPECT_GT(r.x, previous.x + previous.width) << "cards overlap";
        EXPECT_NEAR(r.y, previous.y, 0.5f);
      }
      previous = r;
      const ChoiceCard* card = panel->Card(b);
      ASSERT_NE(card, nullptr);
      // Compares pixels on the screen, not reference pixels: a font of 30 at a scale of 0.4 just
      // meets the limit of 12.
      EXPECT_GE(FontSize(card->DescriptionText()) * CardPixelScale(b), 12.0f);
      EXPECT_GE(FontSize(card->TitleText()) * CardPixelScale(b), 12.0f);
    }
    (c.width < c.height ? portraitWidth : landscapeWidth) = CardSize(0).x;
    // The third card holds a squad ability, so this pick is valid for each size; it closes the
    // panel before the next one.
    panel->GetArmyAbility(panel->OfferOn(2).armyAbility);
    RunFrames(30);
  }
  // Both widths are in reference pixels, so the ratio shows a wider layout and not just a larger
  // screen.
  EXPECT_GT(landscapeWidth, portraitWidth * 1.4f);
}

TEST_F(ChoosingPanelTest, StarsShowASquadAbilitysNextLevelOrOneSingleStar) {
  Canvas* canvas = Canvas::Create("Stars test");
  StarsUI* stars = StarsUI::Create(canvas->GetComponent<RectTransform>(), 0.0f, StarsLook{});
  ASSERT_NE(stars, nullptr);
  struct Case {
    const char* name;
    int level;        // SetActiveStars, or -1 / -2 for a base / follow-up class ability
    int full, empty;  // stars shown in each row
    bool yellow, red;
  };
  // From level 1 to 5 the full stars follow the level while all five empty ones stay: level 1
  // shows 1 and 5. Level 6 clears both rows for the red star, which a follow-up class ability also
  // uses.
  const Case cases[] = {
      {"first level", 1, 1, 5, false, false}, {"fifth level", 5, 5, 5, false, false},
      {"last level", 6, 0, 0, false, true},   {"base ability", -1, 0, 0, true, false},
      {"follow-up", -2, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    if (c.level > 0) {
      stars->SetActiveStars(c.level);
    } else {
      // Passes true for -2, the follow-up, and false for -1, the base.
      stars->SetActiveUnitStars(c.level == -2);
    }
    EXPECT_EQ(stars->FullStarsShown(), c.full) << c.name;
    EXPECT_EQ(stars->EmptyStarsShown(), c.empty) << c.name;
    EXPECT_EQ(stars->IsYellowStarShown(), c.yellow) << c.name;
    EXPECT_EQ(stars->IsRedStarShown(), c.red) << c.name;
    // The frame belongs to the single star of either colour and is absent while the rows are
    // shown.
    EXPECT_EQ(stars->IsFrameShown(), c.yellow || c.red) << c.name;
  }
}

TEST_F(ChoosingPanelTest, AJoiningClassOpensTheBaseAbilitiesItsLevelUnlocks) {
  struct Case {
    int pistolLevel;
    std::vector<A> open;
  };
  // Level 2 unlocks the first base and level 10 has both. Follow-ups are missing from the lists
  // because no base has been taken.
  const Case cases[] = {{1, {}}, {2, {A::Pistol_FreezeShot}}, {10, {A::Pistol_FreezeShot, A::Pistol_RicochetShot}}};
  for (const Case& c : cases) {
    NewLevel();
    panel->Hide();
    game->SetUnitLevel(WeaponType::Pistol, c.pistolLevel);
    Join(WeaponType::Pistol);
    Join(WeaponType::Pistol);  // a second one opens nothing twice
    EXPECT_EQ(panel->Offers().RemainingUnitAbilityTypes(), c.open) << c.pistolLevel;
    // Two pistols share one entry for their class, and its count of taken abilities starts at 0.
    ASSERT_EQ(panel->Offers().UnitAbilityTypesLevel().size(), 1u);
    EXPECT_EQ(panel->Offers().UnitAbilityTypesLevel()[0].second, 0);
    for (const Ref<PlayerUnitScript>& unit : squad->PlayerArmy()) unit->gameObject()->SetActive(false);
  }
}

TEST_F(ChoosingPanelTest, TheLastOfAClassTakesItsAbilitiesAlongAndARejoinResumesWhereTheCatalogueStands) {
  game->SetUnitLevel(WeaponType::Rifle, 10);
  game->SetUnitLevel(WeaponType::Shotgun, 10);
  PlayerUnitScript* rifleA = Join(WeaponType::Rifle);
  PlayerUnitScript* rifleB = Join(WeaponType::Rifle);
  Join(WeaponType::Shotgun);
  panel->OpenPanel(2);
  panel->GetUnitAbility(A::Rifle_Penetration);
  // A reference, so the checks below read the panel's bookkeeping as it changes.
  const AbilityOffers& offers = panel->Offers();
  // Penetration has left the front of the list and its follow-up has been added at the back,
  // behind the shotgun's abilities.
  const std::vector<A> open = {A::Rifle_AimedShot, A::Shotgun_IncreaseImpulse, A::Shotgun_IncreaseMagazine,
                               A::Rifle_PenetrationUp};
  EXPECT_EQ(offers.RemainingUnitAbilityTypes(), open);

  rifleA->GetDamage(1000, false);  // another rifleman remains
  EXPECT_EQ(offers.RemainingUnitAbilityTypes(), open);
  // With the last rifleman gone, both rifle abilities leave the list and the shotgun's stay in
  // order.
  rifleB->GetDamage(1000, false);
  EXPECT_EQ(offers.RemainingUnitAbilityTypes(),
            (std::vector<A>{A::Shotgun_IncreaseImpulse, A::Shotgun_IncreaseMagazine}));
  ASSERT_EQ(offers.RemovedUnitAbilityTypesLevel().size(), 1u);
  // The class is set aside with its count of 1, which the rejoin needs.
  EXPECT_EQ(offers.RemovedUnitAbilityTypesLevel()[0], (std::pair<WeaponType, int>{WeaponType::Rifle, 1}));

  // The survivor's class comes back with its count, and what the catalogue says is still open:
  // the follow-up of the taken base, not the base.
  Join(WeaponType::Rifle);
  EXPECT_TRUE(offers.RemovedUnitAbilityTypesLevel().empty());
  ASSERT_EQ(offers.UnitAbilityTypesLevel().size(), 2u);
  // The rifle now stands behind the shotgun, because a class that returns is added at the end.
  EXPECT_EQ(offers.UnitAbilityTypesLevel()[1], (std::pair<WeaponType, int>{WeaponType::Rifle, 1}));
  // The follow-up now comes before AimedShot, the reverse of their order before the loss, so the
  // list is built anew and not restored.
  EXPECT_EQ(offers.RemainingUnitAbilityTypes(), (std::vector<A>{A::Shotgun_IncreaseImpulse, A::Shotgun_IncreaseMagazine,
                                                                A::Rifle_PenetrationUp, A::Rifle_AimedShot}));

  panel->Hide();  // the lobby
  EXPECT_TRUE(offers.RemainingUnitAbilityTypes().empty());
  // Hiding clears the classes as well as their open abilities, so nothing carries over into the
  // next level.
  EXPECT_TRUE(offers.UnitAbilityTypesLevel().empty());
}

TEST_F(ChoosingPanelTest, AGivenUnitJoinsAsItIsAndTheFirstLevelUpPreparesBullets) {
  PlayerUnitScript* survivor = assets->GetAvailablePlayerUnit(WeaponType::Automat);
  ASSERT_NE(survivor, nullptr);
  survivor->transform()->SetPosition({4, 0, 4});
  // The same pointer comes back, so the given soldier is used and no other one is fetched.
  EXPECT_EQ(panel->AddNewUnit(WeaponType::Automat, false, survivor), survivor);
  EXPECT_EQ(squad->PlayerArmy()[0].get(), survivor);
  // Read before the shotgun is added, since that second call is the one that fills a bullet pool.
  EXPECT_EQ(assets->PoolSize("Bullets/Bullet_Automat"), 0u);
  panel->AddNewUnit(WeaponType::Shotgun, true, nullptr);
  EXPECT_EQ(assets->PoolSize("Bullets/Bullet_Shotgun"), 12u);
  // Both ways of joining count towards the crowd.
  EXPECT_EQ(squad->PlayerCrowdValue(), 2);
}

}  // namespace
