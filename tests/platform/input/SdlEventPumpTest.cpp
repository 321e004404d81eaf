/*
 * These tests build SDL events by hand, feed them to the pump and check what Input and
 * WindowEvents report. Handle passes an event on, but a test reads the outcome after
 * Input::BeginFrame, which turns what has gathered since the last call into the current frame.
 * Input and Screen are static and shared, so the fixture sets them up afresh for each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/WindowEvents.h"
#include "platform/input/detail/SdlEventPump.h"

namespace {

// Finger positions are fractions of the window with y running down, so 0.25, 0.25 on a 540 by 960
// screen is 135, 240 from the top left.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Subscribe takes the handler as a template argument, which leaves no room for captured state, so
// the count lives at namespace level and the test zeroes it first.
int g_quits = 0;
void CountQuit() { ++g_quits; }

struct Pump : ::testing::Test {
  Pump() {
    Input::Reset();
    Screen::SetSize(540, 960);
  }
  ~Pump() override { Input::Reset(); }
  SdlEventPump pump;
};

TEST_F(Pump, MouseClickArrivesOnceAsATouchAtBottomLeftPixels) {
  // What SDL delivers for one left click with mouse-to-touch on: the mouse button and a touch.
  pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 135, 240));
  pump.Handle(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.25f));
  // A real touch elsewhere, and the mouse event SDL makes up from it.
  pump.Handle(Finger(SDL_FINGERDOWN, 7, 42, 0.5f, 1.0f));
  pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 270, 960));
  Input::BeginFrame();
  ASSERT_EQ(Input::frameEvents().size(), 2u);
  // Input counts y from the bottom: 0.25 * 960 is 240 from the top, and 960 - 240 gives 720.
  EXPECT_EQ(Input::frameEvents()[0].position, Vector2(135, 720));
  EXPECT_EQ(Input::frameEvents()[1].position, Vector2(270, 0));
  EXPECT_NE(Input::frameEvents()[0].pointerId, Input::frameEvents()[1].pointerId);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  pump.Handle(Finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));
  pump.Handle(MouseButton(SDL_MOUSEBUTTONUP, 0, 270, 480));
  pump.Handle(Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(270, 480));
  EXPECT_EQ(Input::touchCount(), 2);  // the real touch is still down, the ended one shows this frame
}

TEST_F(Pump, KeysFocusAndQuit) {
  g_quits = 0;
  WindowEvents::onQuitRequested.Subscribe<&CountQuit>();

  pump.Handle(Key(SDL_KEYDOWN, SDLK_w));
  pump.Handle(Key(SDL_KEYDOWN, SDLK_w, true));
  pump.Handle(Key(SDL_KEYDOWN, SDLK_KP_ENTER));
  pump.Handle(Key(SDL_KEYDOWN, SDLK_F5));  // not a key the game reads
  pump.Handle(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  // W, Return and the touch make three; the key repeat and F5 add nothing.
  EXPECT_EQ(Input::frameEvents().size(), 3u);

  // No key-up or finger-up is sent here: losing the focus must itself release what was held.
  pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The finger's slot is free again: the next touch is a fresh press.
  pump.Handle(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  pump.Handle(quit);
  // Unsubscribing comes before the check so that the static event does not keep the handler after
  // this test.
  WindowEvents::onQuitRequested.Unsubscribe<&CountQuit>();
  EXPECT_EQ(g_quits, 1);
}

}  // namespace
