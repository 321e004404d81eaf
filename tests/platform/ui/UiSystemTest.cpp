/*
 * Drives the whole UI through simulated presses and frames, and checks which button reacts, where
 * rectangles land and what is drawn. Input tests count clicks through callbacks; layout tests read
 * screen rectangles; drawing tests read the command list of the latest frame, whose order is the
 * drawing order. Screen positions are pixels from the lower left, while boxes are placed from the
 * centre of their parent unless anchors say otherwise.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "platform/render/SpriteIcons.h"
#include "platform/ui/UiTestScene.h"

namespace {

// Screen centre of the default 540 x 960 screen.
constexpr Vector2 kCentre{270.0f, 480.0f};

using UiInput = UiTestScene;

TEST_F(UiInput, ButtonClicksOnlyForPressAndReleaseInsideItsRectangle) {
  int clicks = 0;
  Canvas* canvas = Canvas::Create("canvas");
  Button* button = CountingButton(RectOf(canvas), {0, 0}, {200, 100}, &clicks);
  struct Case {
    const char* name;
    Vector2 press;
    Vector2 release;
    int clicks;
  };
  // The button is centred at (270, 480) and spans x 170 to 370 and y 430 to 530, so the corner
  // case presses and releases one pixel inside opposite corners. A click needs both ends inside;
  // where in the rectangle does not matter.
  const Case cases[] = {
      {"inside", kCentre, kCentre, 1},
      {"near the corner", {171, 431}, {369, 529}, 1},
      {"outside", {100, 480}, {100, 480}, 0},
      {"pressed inside, released outside", kCentre, {270, 700}, 0},
      {"pressed outside, released inside", {270, 700}, kCentre, 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    Press(c.press);
    Release(c.release);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // The pressed state must also end when the release falls outside, or the button would stay
    // tinted.
    EXPECT_FALSE(button->isPressed()) << c.name;
  }

  // A block scaled to zero (not yet revealed) cannot be tapped; a half-scaled one shrinks.
  clicks = 0;
  button->transform()->SetLocalScale({0, 0, 1});
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  // At half scale the 200 pixel width becomes 100, or 50 to each side of the centre: 60 to the
  // right misses and 40 hits.
  button->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Tap({270 + 60, 480});
  EXPECT_EQ(clicks, 0);
  Tap({270 + 40, 480});
  EXPECT_EQ(clicks, 1);
}

// A front canvas with a button under a canvas group, over a back canvas with a button at the
// same place.
TEST_F(UiInput, GroupsRaycastersAndCanvasesDecideWhichButtonGetsThePress) {
  int front = 0;
  int back = 0;
  Canvas* backCanvas = Canvas::Create("back");
  CountingButton(RectOf(backCanvas), {0, 0}, {300, 300}, &back);
  Canvas* frontCanvas = Canvas::Create("front");
  frontCanvas->SetSortingOrder(1);
  // This panel has a group but no image, so it blocks nothing itself. In this scene only the front
  // button can keep the press from the back one.
  RectTransform* panel = Box(RectOf(frontCanvas), {0, 0}, {540, 960}, "panel");
  CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
  Button* frontButton = CountingButton(panel, {0, 0}, {200, 200}, &front);
  GraphicRaycaster* raycaster = frontCanvas->GetComponent<GraphicRaycaster>();

  struct Case {
    const char* name;
    void (*apply)(Canvas*, CanvasGroup*, GraphicRaycaster*, Button*);
    int front;
    int back;
  };
  // Not being interactable makes the button ignore the press but still catch it, so neither
  // counter moves. Only when the front button stops catching does the back one get the tap. Alpha
  // has no say in this: a group faded to 0 still clicks.
  const Case cases[] = {
      {"front on top", [](Canvas*, CanvasGroup*, GraphicRaycaster*, Button*) {}, 1, 0},
      {"group not interactable: front catches, ignores",
       [](Canvas*, CanvasGroup* g, GraphicRaycaster*, Button*) { g->SetInteractable(false); }, 0, 0},
      {"button not interactable",
       [](Canvas*, CanvasGroup*, GraphicRaycaster*, Button* b) { b->SetInteractable(false); }, 0, 0},
      {"group lets raycasts through",
       [](Canvas*, CanvasGroup* g, GraphicRaycaster*, Button*) { g->SetBlocksRaycasts(false); }, 0, 1},
      {"disabled group has no effect",
       [](Canvas*, CanvasGroup* g, GraphicRaycaster*, Button*) {
         // Switched off together with the group below, this setting must count for nothing, so the
         // front button is hit as in the first case.
         g->SetBlocksRaycasts(false);
         g->SetEnabled(false);
       },
       1, 0},
      {"raycaster off", [](Canvas*, CanvasGroup*, GraphicRaycaster* r, Button*) { r->SetEnabled(false); }, 0, 1},
      {"canvas off", [](Canvas* c, CanvasGroup*, GraphicRaycaster*, Button*) { c->SetEnabled(false); }, 0, 1},
      {"front sorted below", [](Canvas* c, CanvasGroup*, GraphicRaycaster*, Button*) { c->SetSortingOrder(-1); }, 0, 1},
      {"transparent group still blocks", [](Canvas*, CanvasGroup* g, GraphicRaycaster*, Button*) { g->SetAlpha(0); }, 1,
       0},
  };
  for (const Case& c : cases) {
    front = back = 0;
    // Brings the shared scene back to its starting state before the one change of the case,
    // including the group's enabled flag and alpha.
    frontCanvas->SetEnabled(true);
    frontCanvas->SetSortingOrder(1);
    raycaster->SetEnabled(true);
    group->SetAlpha(1);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    group->SetEnabled(true);
    frontButton->SetInteractable(true);
    c.apply(frontCanvas, group, raycaster, frontButton);
    Tap(kCentre);
    EXPECT_EQ(front, c.front) << c.name;
    EXPECT_EQ(back, c.back) << c.name;
  }
}

TEST_F(UiInput, LaterSiblingsAndChildrenAreOnTop) {
  int first = 0;
  int second = 0;
  int child = 0;
  Canvas* canvas = Canvas::Create("canvas");
  Button* a = CountingButton(RectOf(canvas), {0, 0}, {200, 200}, &first);
  // Shifted by 50, it spans x 220 to 420, while the first spans 170 to 370. The screen centre at
  // 270 lies in both, so the order of siblings decides.
  CountingButton(RectOf(canvas), {50, 0}, {200, 200}, &second);
  Tap(kCentre);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // Only the order changes, not the positions, and the same tap now goes to the other button.
  a->transform()->SetAsLastSibling();
  Tap(kCentre);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  // The child spans x 195 to 245 inside its parent. A tap at 220 goes to the child alone and does
  // not also click the parent; at 300 the parent is hit again.
  CountingButton(RectOf(a), {-50, 0}, {50, 50}, &child);
  Tap({220, 480});
  EXPECT_EQ(child, 1);
  EXPECT_EQ(first, 1);
  Tap({300, 480});
  EXPECT_EQ(first, 2);
}

TEST_F(UiInput, ListenersReplacedDuringAClickTakeEffectFromTheNextClick) {
  int oldCalls = 0;
  int newCalls = 0;
  Canvas* canvas = Canvas::Create("canvas");
  Button* button = CountingButton(RectOf(canvas), {0, 0}, {200, 200}, &oldCalls);
  // Runs after the counting listener added by the helper, which is why the old counter still
  // reaches 1 in the click that removes it.
  button->onClick.AddListener([&] {
    // This removes the listener that is running at the moment. The next line still uses its
    // captures, so the event must keep the running callback alive until it returns.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { ++newCalls; });
  });
  Tap(kCentre);
  EXPECT_EQ(oldCalls, 1);
  EXPECT_EQ(newCalls, 0);
  // The replacement is registered by now; it merely was not called by the click that added it.
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
  Tap(kCentre);
  EXPECT_EQ(oldCalls, 1);
  EXPECT_EQ(newCalls, 1);
}

TEST_F(UiInput, AnchorsPlaceRectanglesAtEveryScreenSize) {
  Canvas* canvas = Canvas::Create("canvas");
  // Anchor and pivot are both the top right corner, so the position is an inset: the right edge is
  // at 540 - 10 and the top at 960 - 20, which gives x 430 and y 890 for a size of 100 x 50.
  RectTransform* corner = Box(RectOf(canvas), {-10, -20}, {100, 50}, "top right");
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  RectTransform* strip = Box(RectOf(canvas), {0, 0}, {-20, 0}, "bottom half");
  // With anchors apart the size is relative to the span between them: the full width less 20 is
  // 520, and the height is exactly half of the screen's.
  strip->SetAnchors({0, 0}, {1, 0.5f});
  RectTransform* inner = Box(strip, {0, 10}, {40, 20}, "in the strip");
  // Anchored to the strip and not to the canvas, so it inherits the strip's left edge at 10 and
  // must follow when the strip changes.
  inner->SetAnchors({0, 0}, {0, 0});
  inner->SetPivot({0, 0});

  struct Case {
    int width, height;
    Canvas::ScaleMode mode;
    float match;
    UiRect corner, strip, inner;
  };
  // The ratio of this screen's width to the 540 reference width. It is the scale when the match is
  // 0, which means width only.
  const float wide = 1920.0f / 540.0f;
  // Offsets and sizes scale while anchors follow the real screen. At 1920 x 1080 Expand uses
  // 1.125, so the corner starts at 1920 - 110 · 1.125 = 1796.25. At 1080 x 1920 both ratios are 2,
  // so a match of 0.5 gives the same rectangles as Expand.
  const Case cases[] = {
      {540, 960, Canvas::ScaleMode::Expand, 0, {430, 890, 100, 50}, {10, 0, 520, 480}, {10, 10, 40, 20}},
      {1080, 1920, Canvas::ScaleMode::Expand, 0, {860, 1780, 200, 100}, {20, 0, 1040, 960}, {20, 20, 80, 40}},
      {1080,
       1920,
       Canvas::ScaleMode::MatchWidthOrHeight,
       0.5f,
       {860, 1780, 200, 100},
       {20, 0, 1040, 960},
       {20, 20, 80, 40}},
      // Landscape: the height ratio (1.125) is the smaller one.
      {1920,
       1080,
       Canvas::ScaleMode::Expand,
       0,
       {1796.25f, 1001.25f, 112.5f, 56.25f},
       {11.25f, 0, 1897.5f, 540},
       {11.25f, 11.25f, 45, 22.5f}},
      {1920,
       1080,
       Canvas::ScaleMode::MatchWidthOrHeight,
       0,
       {1920 - 110 * wide, 1080 - 70 * wide, 100 * wide, 50 * wide},
       {20 * wide * 0.5f, 0, 1920 - 20 * wide, 540},
       {10 * wide, 10 * wide, 40 * wide, 20 * wide}},
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    canvas->SetScaleMode(c.mode);
    canvas->SetMatchWidthOrHeight(c.match);
    std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
    // The first element names std::pair, which lets the compiler deduce the element type for the
    // plain braces after it.
    for (auto [rect, expected] : {std::pair{corner, c.corner}, {strip, c.strip}, {inner, c.inner}}) {
      UiRect r = rect->screenRect();
      EXPECT_NEAR(r.x, expected.x, 1e-2f) << name << " " << rect->gameObject()->name();
      EXPECT_NEAR(r.y, expected.y, 1e-2f) << name << " " << rect->gameObject()->name();
      EXPECT_NEAR(r.width, expected.width, 1e-2f) << name << " " << rect->gameObject()->name();
      EXPECT_NEAR(r.height, expected.height, 1e-2f) << name << " " << rect->gameObject()->name();
    }
  }
}

TEST_F(UiInput, PanelDrawsInOrderWithGroupAlphaAndPressedTint) {
  Canvas* under = Canvas::Create("under");
  under->SetSortingOrder(-5);
  Box(RectOf(under), {0, 0}, {10, 10}, "under")->gameObject()->AddComponent<Image>()->SetColor(Color::red());

  Canvas* panel = Canvas::Create("panel");
  panel->SetSortingOrder(3);
  RectTransform* root = RectOf(panel);
  // Group alphas multiply down the tree. The background becomes 0.8 · 0.5 = 0.4, and the title,
  // under a second group, 0.5 · 0.5 = 0.25.
  root->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* background = Box(root, {0, 0}, {400, 600}, "background")->gameObject()->AddComponent<Image>();
  background->SetColor({0, 0, 0, 0.8f});
  RectTransform* block = Box(RectOf(background), {0, 100}, {300, 100}, "block");
  block->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Text* title = block->gameObject()->AddComponent<Text>();
  title->SetText("SQUAD LEVEL: 2");
  title->SetFontSize(30);
  int clicks = 0;
  Button* button = CountingButton(RectOf(background), {0, -100}, {200, 80}, &clicks);
  // The icon lies over the middle of the button, right where the press lands, and the press still
  // has to reach the button.
  Image* icon = Box(RectOf(button), {0, 0}, {40, 40}, "icon")->gameObject()->AddComponent<Image>();
  icon->SetSprite(SpriteIcons::Icon(0));
  // This image and the two after it must leave no command: one component is disabled, one object
  // is inactive and one colour is fully transparent.
  Image* hidden = Box(RectOf(button), {0, 0}, {40, 40}, "disabled")->gameObject()->AddComponent<Image>();
  hidden->SetEnabled(false);
  Box(RectOf(button), {0, 0}, {40, 40}, "inactive")
      ->gameObject()
      ->AddComponent<Image>()
      ->gameObject()
      ->SetActive(false);
  Box(RectOf(button), {0, 0}, {40, 40}, "invisible")->gameObject()->AddComponent<Image>()->SetColor(Color::clear());

  Press({270, 380});
  const auto& commands = UiDrawList::Current().commands();
  // An assertion and not an expectation, because the indexing below would run past the end of a
  // shorter list. The five are the red box, the background, the title, the button and its icon.
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0].color, Color::red());
  EXPECT_EQ(commands[1].color, Color(0, 0, 0, 0.4f));
  EXPECT_EQ(commands[2].kind, UiDrawCommand::Kind::Text);
  EXPECT_EQ(commands[2].text, "SQUAD LEVEL: 2");
  EXPECT_FLOAT_EQ(commands[2].color.a, 0.25f);
  EXPECT_FLOAT_EQ(commands[2].fontSize, 30.0f);
  // The pressed button's image is tinted; its icon is not.
  EXPECT_EQ(commands[3].color, Color(0.78f, 0.78f, 0.78f, 0.5f));
  EXPECT_EQ(commands[4].sprite, SpriteIcons::Icon(0));
  // Shares the group alpha of 0.5 with its button but stays white.
  EXPECT_EQ(commands[4].color, Color(1, 1, 1, 0.5f));
  EXPECT_NEAR(commands[4].rect.x, 250.0f, 1e-3f);
  EXPECT_NEAR(commands[4].rect.y, 360.0f, 1e-3f);

  Release({270, 380});
  EXPECT_EQ(clicks, 1);
  // The list is fetched again so that it shows the frame after the release, when the tint is gone
  // and only the group alpha is left.
  EXPECT_EQ(UiDrawList::Current().commands()[3].color, Color(1, 1, 1, 0.5f));

  panel->SetEnabled(false);
  Frame();
  // Only the red box of the other canvas is left; switching off a canvas removes its whole tree
  // from the list.
  EXPECT_EQ(UiDrawList::Current().commands().size(), 1u);
}

TEST_F(UiInput, WorldCanvasesFaceTheCameraBehindScreenCanvases) {
  GameObject* cameraObject = GameObject::Create("camera");
  cameraObject->SetTag(Camera::kMainCameraTag);
  cameraObject->AddComponent<Camera>();  // at the origin, looking along +z, 60 degrees

  auto worldBar = [](Vector3 position, Color color) {
    Canvas* bar = Canvas::Create("bar", Canvas::RenderMode::WorldSpace);
    bar->transform()->SetPosition(position);
    // The canvas is laid out in its own units, so 200 x 100 at a scale of 0.01 is a bar of 2 x 1
    // world units.
    bar->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform* rect = RectOf(bar);
    EXPECT_NE(rect, nullptr);
    // A fatal assertion cannot be used in a lambda that returns a value, so a missing rectangle is
    // reported above and the lambda leaves before using it.
    if (!rect) return bar;
    rect->SetSizeDelta({200, 100});
    Image* fill = Box(rect, {0, 0}, {200, 100}, "fill")->gameObject()->AddComponent<Image>();
    fill->SetColor(color);
    fill->SetFillMethod(UiFillMethod::Horizontal);
    fill->SetFillAmount(0.75f);
    return bar;
  };
  Canvas* screen = Canvas::Create("hud");
  // Lower than the order of 50 given to the near bar, and yet the hud is drawn last: sorting
  // orders do not carry a world canvas over a screen canvas.
  screen->SetSortingOrder(-10);
  Box(RectOf(screen), {0, 0}, {10, 10}, "hud")->gameObject()->AddComponent<Image>()->SetColor(Color::white());
  Canvas* near = worldBar({0, 0, 10}, Color::green());
  near->SetSortingOrder(50);
  worldBar({2, 0, 20}, Color::blue());
  worldBar({0, 0, -5}, Color::red());  // behind the camera

  Frame();
  const auto& commands = UiDrawList::Current().commands();
  // Three and not four, because the bar behind the camera produces no command.
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].color, Color::blue());  // equal sorting: the farther first
  EXPECT_EQ(commands[1].color, Color::green());
  EXPECT_EQ(commands[2].color, Color::white());
  // One world unit at depth 10 covers 960 / (2 * 10 * tan 30°) pixels.
  float pixelsPerUnit = 960.0f / (2.0f * 10.0f * std::tan(30.0f * Mathf::Deg2Rad));
  EXPECT_NEAR(commands[1].rect.center().x, 270.0f, 1e-2f);
  EXPECT_NEAR(commands[1].rect.center().y, 480.0f, 1e-2f);
  // The bar is 2 units wide and a unit covers about 83.1 pixels at depth 10, so roughly 166.3
  // pixels are expected. The fill amount does not shorten the rectangle; it travels separately in
  // the command.
  EXPECT_NEAR(commands[1].rect.width, 2.0f * pixelsPerUnit, 1e-2f);
  EXPECT_FLOAT_EQ(commands[1].fillAmount, 0.75f);

  // Rolled about its z axis, the bar turns on the screen.
  near->transform()->SetEulerAngles({0, 0, 30});
  Frame();
  // The drawing order is unchanged by the roll, so index 1 is still the near bar.
  EXPECT_NEAR(UiDrawList::Current().commands()[1].rotationDegrees, 30.0f, 1e-3f);
}

}  // namespace
