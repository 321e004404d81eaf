/*
 * Drives the on-screen joystick with simulated touches and reads its axes. Letting go during play
 * stops it at once, but letting go during a pause keeps the last direction and lets an autopilot
 * walk on for one second of game time after the pause. A new touch takes over from the autopilot,
 * a centred stick starts none, and a closed panel ignores touches.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/outside/OutsideWorld.h"
#include "platform/store/PersistentStore.h"
#include "platform/time/Time.h"
#include "platform/ui/UiTestScene.h"
#include "squad/MoveJoystick.h"
#include "ui_level/JoystickPanelScript.h"

namespace {

struct MoveJoystickTest : UiTestScene {
  GameManager* game = nullptr;
  MoveJoystick* joystick = nullptr;
  const Vector2 start{200, 250};

  // The store and the outside world are set up before the game manager and the panel are created.
  // The frame at the end runs before any touch is sent.
  MoveJoystickTest() {
    PersistentStore::OpenInMemory();
    OutsideWorld::InstallRecording();
    game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    joystick = JoystickPanelScript::Create()->GetMoveJoystick();
    Frame();
  }
  // The objects go first, while the store is still open, so that anything they do on destruction
  // can still reach it.
  ~MoveJoystickTest() override {
    engine.objects().DestroyAll();
    PersistentStore::Close();
  }
  // A drag of 200 to the right is enough for a full deflection: the tests expect Horizontal to be
  // exactly 1.
  void PushRight() {
    Press(start);
    Drag(start + Vector2{200, 0});
  }
  void RunSeconds(double s) {
    // Waits on game time, so it must not be called while the game is paused: the time would never
    // reach the end. The pause test counts frames instead.
    const double end = Time::time() + s;
    while (Time::time() < end) Frame();
  }
};

TEST_F(MoveJoystickTest, ReleaseWhilePlayingStopsAtOnce) {
  PushRight();
  EXPECT_TRUE(joystick->IsJoystickMoves());
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 1.0f);
  Release(start + Vector2{200, 0});
  EXPECT_FALSE(joystick->IsJoystickMoves());
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.0f);
  EXPECT_FALSE(joystick->IsAutopilotEnabled());
}

TEST_F(MoveJoystickTest, ReleaseDuringAPauseWalksOnForOneSecondAfterIt) {
  PushRight();
  game->SetPause(true, false);
  Release(start + Vector2{200, 0});
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 1.0f);  // kept through the pause
  EXPECT_TRUE(joystick->IsAutopilotEnabled());
  for (int i = 0; i < 300; ++i) Frame();  // a long pick: game time stands still
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 1.0f);
  game->SetPause(false, false);
  // The two waits lie on either side of the one second: still walking at 0.9 s, stopped at 1.1 s.
  RunSeconds(0.9);
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 1.0f);
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.0f);
  EXPECT_FALSE(joystick->IsAutopilotEnabled());
}

TEST_F(MoveJoystickTest, TouchingAgainKeepsControlWithThePlayer) {
  PushRight();
  game->SetPause(true, false);
  Release(start + Vector2{200, 0});
  game->SetPause(false, false);
  Press(start);
  Drag(start + Vector2{0, 200});
  // Longer than the autopilot's second, so an end still pending from the earlier release would
  // have shown itself by now.
  RunSeconds(1.2);
  EXPECT_FLOAT_EQ(joystick->Vertical(), 1.0f);  // the autopilot's end did not reset the new touch
  EXPECT_FALSE(joystick->IsAutopilotEnabled());
}

TEST_F(MoveJoystickTest, CentredReleaseDuringAPauseStartsNoAutopilot) {
  Press(start);
  game->SetPause(true, false);
  Release(start);
  EXPECT_FALSE(joystick->IsAutopilotEnabled());
}

TEST_F(MoveJoystickTest, ClosedPanelTakesNoTouch) {
  JoystickPanelScript::Instance->ClosePanel();
  Press(start);
  EXPECT_FALSE(joystick->IsTouched());
  JoystickPanelScript::Instance->OpenPanel();
  // Ends the touch that began on the closed panel. Only a fresh press after opening is expected to
  // count.
  Release(start);
  Press(start);
  EXPECT_TRUE(joystick->IsTouched());
}

}  // namespace
