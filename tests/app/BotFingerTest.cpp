#include <cmath>

#include "app/BotFinger.h"
#include "platform/input/DynamicJoystick.h"
#include "platform/ui/UiTestScene.h"

namespace {

// The bot's finger on a real joystick and a real button: what it does must read, through the
// interface, as a person's touch does.
struct BotFingerTest : UiTestScene {
  BotFinger finger;
  Canvas* canvas = Canvas::Create("joystick panel");
  DynamicJoystick* joystick = DynamicJoystick::Create(canvas->GetComponent<RectTransform>());

  // One frame as the bot lives it: what it queued is applied, then, at the next frame's start,
  // the finger looks at what became of it.
  void Step() {
    Frame();
    finger.Update(kFrame);
  }
};

constexpr Vector2 kRest{270.0f, 300.0f};
// 0.8 of the joystick's handle range of 80 reference pixels (the canvas scale is 1 here).
constexpr float kReach = 64.0f;

TEST_F(BotFingerTest, SteeringReadsAsTheJoystickAxesAndLiftingAsRest) {
  const struct { Vector2 axes; } cases[] = {{{0.6f, 0.8f}}, {{-1.0f, 0.0f}}, {{0.0f, -1.0f}}, {{0.7071f, -0.7071f}}};
  for (const auto& c : cases) {
    finger.Steer(kRest, c.axes, kReach);
    Step();
    ASSERT_TRUE(finger.holding());
    const Vector2 read = joystick->Direction();
    EXPECT_NEAR(read.x, c.axes.x * 0.8f, 1e-3f);
    EXPECT_NEAR(read.y, c.axes.y * 0.8f, 1e-3f);
  }
  finger.Lift();
  Step();
  EXPECT_FALSE(finger.holding());
  EXPECT_EQ(joystick->Direction(), Vector2::zero());
  EXPECT_FALSE(joystick->IsTouched());
}

TEST_F(BotFingerTest, ATapLetsTheJoystickGoAndClicksTheButtonOnce) {
  Canvas* panel = Canvas::Create("panel");
  panel->SetSortingOrder(1);
  int clicks = 0;
  Button* button = CountingButton(RectOf(panel), {0, 300}, {160, 80}, &clicks);
  const Vector2 centre = RectOf(button)->screenRect().center();

  finger.Steer(kRest, {1.0f, 0.0f}, kReach);
  Step();
  finger.Tap(centre);
  Step();
  EXPECT_FALSE(joystick->IsTouched());
  EXPECT_EQ(joystick->Direction(), Vector2::zero());
  // A second tap while the first is under way is not made.
  finger.Tap(centre);
  for (int i = 0; i < BotFinger::kTapFrames + 2; ++i) Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(finger.tapping());
  for (int i = 0; i < static_cast<int>(std::ceil(BotFinger::kTapPause / kFrame)); ++i) Step();
  EXPECT_FALSE(finger.tapping());
}

TEST_F(BotFingerTest, AHoldTheWindowReleasedIsPressedAgain) {
  finger.Steer(kRest, {0.0f, 1.0f}, kReach);
  Step();
  ASSERT_TRUE(joystick->IsTouched());
  Input::QueueReleaseAll();  // the window lost focus
  Step();
  Step();
  EXPECT_FALSE(finger.holding());
  EXPECT_FALSE(joystick->IsTouched());
  finger.Steer(kRest, {0.0f, 1.0f}, kReach);
  Step();
  EXPECT_TRUE(joystick->IsTouched());
  EXPECT_NEAR(joystick->Direction().y, 0.8f, 1e-3f);
}

}  // namespace
