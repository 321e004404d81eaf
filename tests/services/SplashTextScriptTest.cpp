/*
 * Shows splash texts over a target and follows them from the pool to their fading out. One test
 * goes through the kinds of unit and hit, checking position, scale, colour and duration; the other
 * checks that a text taken later is drawn above an earlier one. Texts come from the catalogue's
 * pool and are given back by running game time, not by a call from the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyTestWorld.h"
#include "services/SplashTextScript.h"

namespace {

using SplashTextScriptTest = EnemyTestWorld;

TEST_F(SplashTextScriptTest, HeightSizeAndColourFollowWhoWasHitAndHowHard) {
  struct Case {
    UnitType unitType;
    bool critical;
    float height;
    float maxScale;
    float animationSpeed;
    bool enemyColour;
  };
  // A critical hit decides the colour before the unit type does, so enemyColour is not consulted
  // in the second row.
  const Case cases[] = {
      {UnitType::Enemy, false, 2.5f, 0.75f, 0.4f, true},
      {UnitType::Enemy, true, 3.0f, 1.0f, 0.4f, false},
      {UnitType::Player, false, 2.5f, 0.75f, 0.4f, false},
      {UnitType::Transport, false, 4.0f, 0.75f, 0.4f, false},
      {UnitType::Transport_Abandoned, false, 4.0f, 0.75f, 1.2f, false},
  };
  GameObject* target = GameObject::Create("target");
  target->transform()->SetPosition({1, 0.5f, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.unitType)) + (c.critical ? " critical" : ""));
    SplashTextScript* text = catalogue->GetAvailableSplashText();
    ASSERT_NE(text, nullptr);
    text->ShowSplashText("-7", target->transform(), c.unitType, c.critical);
    const Vector3 p = text->transform()->position();
    // The height is added to the target's own: 0.5 + 2.5 = 3.0 for an ordinary hit on an enemy.
    EXPECT_NEAR(p.y, 0.5f + c.height, 1e-4f);
    // Sideways the text may land up to 0.4 to either side of the target, so only the range can be
    // checked. In depth the offset is fixed at 0.38.
    EXPECT_NEAR(p.x, 1.0f, 0.4f + 1e-4f);
    EXPECT_NEAR(p.z, 2.38f, 1e-4f);
    EXPECT_FLOAT_EQ(text->MaxScale().x, c.maxScale);
    EXPECT_FLOAT_EQ(text->AnimationSpeed(), c.animationSpeed);
    const Color expected = c.critical      ? text->Data()._criticalHitTextColor
                           : c.enemyColour ? text->Data()._enemyTextColor
                                           : text->Data()._playerTextColor;
    EXPECT_EQ(text->CurrentColor(), expected);
    EXPECT_EQ(text->CurrentText(), "-7");
    // AnimationSpeed is used as a length of time in seconds. At 99 percent of it the text has
    // almost reached its full scale.
    RunSeconds(c.animationSpeed * 0.99);
    EXPECT_NEAR(text->transform()->localScale().x, c.maxScale, 0.05f);
    // The fade gets a second period of the same length plus 0.1 s of slack: with 0.4 the text is
    // gone by 0.396 + 0.5 = 0.896 s.
    RunSeconds(c.animationSpeed + 0.1);
    EXPECT_FALSE(text->gameObject()->activeSelf());  // faded out: back in the pool
  }
}

TEST_F(SplashTextScriptTest, EachTextTakenDrawsOverTheOnesBefore) {
  SplashTextScript* first = catalogue->GetAvailableSplashText();
  first->ShowSplashText("-1", squad->transform(), UnitType::Enemy, false);
  // No time has run since the first text was shown, so it is still in use and the pool has to hand
  // out another.
  SplashTextScript* second = catalogue->GetAvailableSplashText();
  EXPECT_NE(second, first);
  EXPECT_GT(second->OrderInLayer(), first->OrderInLayer());
}

}  // namespace
