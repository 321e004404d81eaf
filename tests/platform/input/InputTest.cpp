/*
 * Checks how queued keys and pointer events turn into per-frame input state. Events are queued
 * first and take effect at the next BeginFrame, which also ends the one-frame edges of the frame
 * before. Since the state is static, the fixture resets it before and after each of its tests. A
 * last test checks that key names convert to codes and back.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace {

struct InputState : ::testing::Test {
  InputState() { Input::Reset(); }
  ~InputState() override { Input::Reset(); }
};

struct Primary {
  bool down, held, up;
};

void ExpectPrimary(Primary expected, const char* when) {
  EXPECT_EQ(Input::GetMouseButtonDown(0), expected.down) << when;
  EXPECT_EQ(Input::GetMouseButton(0), expected.held) << when;
  EXPECT_EQ(Input::GetMouseButtonUp(0), expected.up) << when;
}

TEST_F(InputState, PointerEdgesLastOneFrame) {
  Input::QueuePointerDown(0, {10, 20});
  Input::BeginFrame();
  ExpectPrimary({true, true, false}, "pressed");
  Input::BeginFrame();
  ExpectPrimary({false, true, false}, "held");
  Input::QueuePointerMove(0, {15, 20});
  Input::QueuePointerMove(0, {30, 25});
  Input::BeginFrame();
  EXPECT_EQ(Input::mousePosition(), Vector2(30, 25));
  // Both moves collapse into one event with the last position. The delta spans the whole frame,
  // from (10, 20) to (30, 25), giving (20, 5) and not just the last step.
  EXPECT_EQ(Input::frameEvents().size(), 1u);  // consecutive moves merge
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 5));
  Input::QueuePointerUp(0, {30, 25});
  Input::BeginFrame();
  ExpectPrimary({false, false, true}, "released");
  // An ended touch can still be read in the frame of its release and is gone in the next.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::BeginFrame();
  ExpectPrimary({false, false, false}, "after");
  EXPECT_EQ(Input::touchCount(), 0);

  // A tap inside one frame still shows both edges.
  Input::QueuePointerDown(0, {1, 1});
  Input::QueuePointerUp(0, {1, 1});
  Input::BeginFrame();
  // Held reports the state at the end of the frame, so it is false here although the press edge
  // shows.
  ExpectPrimary({true, false, true}, "tap within a frame");
}

TEST_F(InputState, PrimaryPointerIsTheFirstTouchDown) {
  // The ids are neither 0 nor 1, so the primary pointer has to be chosen by order of arrival, not
  // by number.
  Input::QueuePointerDown(3, {10, 10});
  Input::QueuePointerDown(4, {50, 50});
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 10));
  Input::QueuePointerUp(4, {50, 50});
  Input::BeginFrame();
  ExpectPrimary({false, true, false}, "second finger lifted");
  Input::QueuePointerUp(3, {12, 10});
  Input::QueuePointerUp(3, {12, 10});  // a release of a touch that is no longer down
  Input::BeginFrame();
  ExpectPrimary({false, false, true}, "primary lifted");
  // Two releases were queued, but the second finds no touch down and adds no event.
  EXPECT_EQ(Input::frameEvents().size(), 1u);
}

TEST_F(InputState, KeysAndReleaseAll) {
  Input::QueueKey(KeyCode::W, true);
  Input::QueueKey(KeyCode::W, true);  // a second press of a held key is dropped
  Input::QueuePointerDown(0, {5, 5});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  // Three calls leave two events, the first key press and the pointer press.
  EXPECT_EQ(Input::frameEvents().size(), 2u);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));

  // Releases keys and pointers together, and like other queued input it shows up in the next frame
  // as ordinary up edges.
  Input::QueueReleaseAll();
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  ExpectPrimary({false, false, true}, "focus lost");
}

TEST(KeyCodeNames, RoundTripAndUnknownNames) {
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
  }
  // Lookup is case-sensitive, and a name it does not know gives None instead of an error.
  EXPECT_EQ(KeyCodeFromName("w"), KeyCode::None);
  EXPECT_EQ(KeyCodeFromName("None"), KeyCode::None);
}

}  // namespace
