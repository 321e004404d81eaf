/*
 * Drives an on-screen joystick with simulated presses, drags, releases and keys, and checks the
 * axes it reports and where its background and handle end up. Each test gets a fresh UI scene with
 * one canvas and one joystick on it; pointer events go through the scene's Press, Drag and
 * Release, and keys through the Input queue followed by a frame. The range is 80 reference pixels,
 * so an expected axis value is the drag divided by 80 unless a dead zone, an axis option or
 * snapping changes it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/input/DynamicJoystick.h"
#include "platform/ui/UiTestScene.h"

namespace {

// A release that keeps the input, as a game may do while it is paused.
class KeepingJoystick : public DynamicJoystick {
 public:
  // The own-pointer check comes first, so lifting some other finger does not end the touch.
  // EndTouch lets go of the finger but leaves the axes as they were; clearing them is left to
  // Stop.
  void OnPointerUp(const PointerEventData& data) override {
    if (!IsOwnPointer(data)) return;
    EndTouch();
  }
  void Stop() { ResetInput(); }
};

// The canvas member must stay above the joystick, whose initializer parents it to that canvas;
// members are initialized in order of declaration.
struct Joystick : UiTestScene {
  Canvas* canvas = Canvas::Create("joystick panel");
  DynamicJoystick* joystick = DynamicJoystick::Create(RectOf(canvas));

  Vector2 Axes() const { return {joystick->Horizontal(), joystick->Vertical()}; }
  static Vector2 CentreOf(RectTransform* r) { return r->screenRect().center(); }
};

void ExpectAxes(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(Joystick, HandleFollowsWithinRangeAndBackgroundFollowsBeyond) {
  for (float scale : {1.0f, 2.0f}) {
    Screen::SetSize(static_cast<int>(540 * scale), static_cast<int>(960 * scale));
    // Positions are scaled together with the screen, so the same reference drag must give the same
    // axes at both sizes: at scale 2, half the range is 80 screen pixels instead of 40.
    const Vector2 p = Vector2{200, 300} * scale;
    auto at = [&](float dx, float dy) { return p + Vector2{dx, dy} * scale; };
    std::string size = std::to_string(Screen::width());
    RectTransform* background = joystick->background();
    ASSERT_NE(background, nullptr) << size;
    EXPECT_FALSE(background->gameObject()->activeSelf()) << size;

    Press(p);
    EXPECT_TRUE(joystick->IsTouched()) << size;
    EXPECT_TRUE(background->gameObject()->activeSelf()) << size;
    ExpectAxes(CentreOf(background), p, size + " background jumps to the finger");
    ExpectAxes(Axes(), {0, 0}, size);

    Drag(at(40, 0));
    ExpectAxes(Axes(), {0.5f, 0}, size + " half the range");
    ExpectAxes(CentreOf(joystick->handle()), at(40, 0), size + " handle under the finger");
    Drag(at(0, -80));
    ExpectAxes(Axes(), {0, -1}, size + " full range");
    ExpectAxes(CentreOf(background), p, size + " background stays within range");

    // The finger is 160 from the centre, twice the range, so the background moves by the surplus
    // 80 and the handle sits at full range under the finger. The next drag to 80 therefore lands
    // on the new centre and reads zero, where an unmoved background would have read 1.
    Drag(at(160, 0));
    ExpectAxes(Axes(), {1, 0}, size + " beyond the range");
    ExpectAxes(CentreOf(background), at(80, 0), size + " background follows");
    ExpectAxes(CentreOf(joystick->handle()), at(160, 0), size + " handle at the finger");
    Drag(at(80, 0));
    ExpectAxes(Axes(), {0, 0}, size + " back at the moved centre");

    Release(at(80, 0));
    ExpectAxes(Axes(), {0, 0}, size + " released");
    EXPECT_FALSE(joystick->IsTouched()) << size;
    EXPECT_FALSE(background->gameObject()->activeSelf()) << size;
  }
}

TEST_F(Joystick, DeadZoneAxisOptionsAndSnapping) {
  using Axis = DynamicJoystick::AxisOptions;
  struct Case {
    const char* name;
    float deadZone;
    Axis axes;
    bool snapX, snapY;
    Vector2 drag;  // reference pixels from the press; the range is 80
    Vector2 expected;
  };
  // The dead zone is tested on the length of the input and does not rescale it: (8, 8) / 80 has
  // length 0.14, below 0.2, and gives zero, while (16, 0) / 80 is exactly 0.2 and passes
  // unchanged. Snapping works by direction: (60, 20) lies close to the x axis, so x becomes 1 and
  // y becomes 0. With x snapped alone, y keeps its plain 20 / 80 = 0.25. The snapped diagonal (1,
  // 1) is longer than 1.
  const Case cases[] = {
      {"plain", 0, Axis::Both, false, false, {30, 40}, {0.375f, 0.5f}},
      {"inside the dead zone", 0.2f, Axis::Both, false, false, {8, 8}, {0, 0}},
      {"at the dead zone", 0.2f, Axis::Both, false, false, {16, 0}, {0.2f, 0}},
      {"horizontal only", 0, Axis::Horizontal, false, false, {30, 60}, {0.375f, 0}},
      {"vertical only", 0, Axis::Vertical, false, false, {30, 60}, {0, 0.75f}},
      {"snapped near the x axis", 0, Axis::Both, true, true, {60, 20}, {1, 0}},
      {"snapped diagonal", 0, Axis::Both, true, true, {40, 40}, {1, 1}},
      {"snapped near the y axis", 0, Axis::Both, true, true, {-10, -70}, {0, -1}},
      {"only x snapped", 0, Axis::Both, true, false, {60, 20}, {1, 0.25f}},
  };
  const Vector2 p{270, 400};
  for (const Case& c : cases) {
    joystick->SetDeadZone(c.deadZone);
    joystick->SetAxisOptions(c.axes);
    joystick->SetSnap(c.snapX, c.snapY);
    Press(p);
    Drag(p + c.drag);
    ExpectAxes(Axes(), c.expected, c.name);
    Release(p + c.drag);
  }
}

TEST_F(Joystick, KeysFeedTheAxesWhileNoFingerIsOnIt) {
  struct Case {
    std::initializer_list<KeyCode> keys;
    Vector2 expected;
  };
  // Two keys at right angles give a direction of length 1, so each component is the square root of
  // one half. Opposite keys cancel to zero.
  const float d = 0.70710678f;
  const Case cases[] = {
      {{KeyCode::W}, {0, 1}},
      {{KeyCode::W, KeyCode::D}, {d, d}},
      {{KeyCode::LeftArrow}, {-1, 0}},
      {{KeyCode::DownArrow, KeyCode::A}, {-d, -d}},
      {{KeyCode::A, KeyCode::D}, {0, 0}},
  };
  for (const Case& c : cases) {
    for (KeyCode k : c.keys) Input::QueueKey(k, true);
    Frame();
    ExpectAxes(Axes(), c.expected, std::string(KeyCodeName(*c.keys.begin())));
    for (KeyCode k : c.keys) Input::QueueKey(k, false);
    Frame();
    ExpectAxes(Axes(), {0, 0}, "keys released");
  }

  // W alone would read (0, 1). The finger's 40 pixels replace it entirely, so y is 0 and not a mix
  // of both.
  Input::QueueKey(KeyCode::W, true);
  Press({200, 300});
  Drag({240, 300});
  ExpectAxes(Axes(), {0.5f, 0}, "a finger wins over the keys");
}

TEST_F(Joystick, ReleaseReachesTheJoystickAfterItsCanvasWasClosed) {
  Press({200, 300});
  Drag({200, 340});
  // Closing the panel in the middle of a touch switches off drawing and hit testing, yet the
  // pressed joystick still gets its drags and its release: 60 / 80 = 0.75. Without that release it
  // would stay touched after the panel reopens.
  canvas->SetEnabled(false);
  canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  Drag({200, 360});
  ExpectAxes(Axes(), {0, 0.75f}, "drags still arrive");
  Release({200, 360});
  EXPECT_FALSE(joystick->IsTouched());
  ExpectAxes(Axes(), {0, 0}, "released while closed");

  // A new press has to find its target by hit testing, so it misses the closed panel and works
  // again once both components are enabled.
  Press({200, 300});
  EXPECT_FALSE(joystick->IsTouched());
  Release({200, 300});
  canvas->SetEnabled(true);
  canvas->GetComponent<GraphicRaycaster>()->SetEnabled(true);
  Press({200, 300});
  EXPECT_TRUE(joystick->IsTouched());
}

// The second finger's press, drag and release must leave the first one's 40 / 80 = 0.5 and its
// touch alone.
TEST_F(Joystick, SecondFingerDoesNotTakeOver) {
  Press({200, 300}, 0);
  Drag({240, 300}, 0);
  Press({400, 700}, 1);
  Drag({400, 600}, 1);
  ExpectAxes(Axes(), {0.5f, 0}, "second finger moved");
  Release({400, 600}, 1);
  EXPECT_TRUE(joystick->IsTouched());
  Release({240, 300}, 0);
  EXPECT_FALSE(joystick->IsTouched());
}

struct KeepingJoystickScene : UiTestScene {
  Canvas* canvas = Canvas::Create("joystick panel");
  KeepingJoystick* joystick = DynamicJoystick::Create<KeepingJoystick>(RectOf(canvas));
};

TEST_F(KeepingJoystickScene, SubclassCanKeepTheInputOnRelease) {
  Press({200, 300});
  Drag({200, 340});
  Release({200, 340});
  EXPECT_FALSE(joystick->IsTouched());
  const RectTransform* background = joystick->background();
  ASSERT_NE(background, nullptr);
  EXPECT_FALSE(background->gameObject()->activeSelf());
  // The kept value is the last drag, 40 / 80 = 0.5, although the background is already hidden.
  ExpectAxes({joystick->Horizontal(), joystick->Vertical()}, {0, 0.5f}, "kept");
  joystick->Stop();
  ExpectAxes({joystick->Horizontal(), joystick->Vertical()}, {0, 0}, "reset by the subclass");
}

}  // namespace
