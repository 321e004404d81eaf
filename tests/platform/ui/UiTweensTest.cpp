/*
 * Checks that a tween set to real time runs on while game time stands still, and that both kinds
 * end properly.
 */
#include <gtest/gtest.h>

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace {

TEST(UiTweens, RealTimeFadeRunsWhilePausedAndDiesWithItsObject) {
  Engine engine;
  GameObject* panel = GameObject::Create("panel");
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* image = panel->AddComponent<Image>();
  group->SetAlpha(1.0f);
  image->SetFillAmount(0.0f);
  Time::SetTimeScale(0.0f);
  UiTweens::DoFade(group, 0.0f, 0.5f).SetUpdate(true);
  Tween fill = UiTweens::DoFillAmount(image, 1.0f, 0.5f);  // game time: stands still while paused
  // Forty frames make about 0.67 s, longer than the 0.5 s fade, so the real-time tween has had
  // time to finish.
  for (int i = 0; i < 40; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
  EXPECT_TRUE(fill.IsActive());
  GameObject::Destroy(panel);
  engine.Frame(1.0f / 60.0f);
  // Game time has to run again, or the fill tween would stand still whether its object lived or
  // not.
  Time::SetTimeScale(1.0f);
  engine.Frame(1.0f / 60.0f);  // must not touch the destroyed image
  EXPECT_FALSE(fill.IsActive());
}

}  // namespace
