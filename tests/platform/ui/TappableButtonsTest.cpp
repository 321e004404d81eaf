/*
 * Compares the list of tappable buttons with what real taps do. One scene is built once: a front
 * canvas whose full-screen panel covers a button of the back canvas. Each case resets it, changes
 * one thing, reads the list, checks which of the two buttons it contains and then taps the listed
 * centres.
 */
#include <algorithm>
#include <vector>

#include "platform/ui/UiTestScene.h"

namespace {

using UiTappable = UiTestScene;

// The list of tappable buttons is what a tap does: a button is listed exactly when a tap at the
// centre it is listed with clicks it, whatever hides it, switches it off or covers it.
TEST_F(UiTappable, ListsExactlyTheButtonsATapAtTheirCentreClicks) {
  int front = 0;
  int back = 0;
  Canvas* backCanvas = Canvas::Create("back");
  // On the 540 x 960 screen this button spans y 130 to 430 and the front one 480 to 680. They do
  // not overlap, so only the panel can keep a tap from the back button.
  Button* backButton = CountingButton(RectOf(backCanvas), {0, -200}, {300, 300}, &back);
  Canvas* frontCanvas = Canvas::Create("front");
  frontCanvas->SetSortingOrder(1);
  RectTransform* panel = Box(RectOf(frontCanvas), {0, 0}, {540, 960}, "panel");
  CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
  Button* frontButton = CountingButton(panel, {0, 100}, {200, 200}, &front);
  GraphicRaycaster* raycaster = frontCanvas->GetComponent<GraphicRaycaster>();
  // The panel's background catches the pointer over the back button unless it lets it through.
  panel->gameObject()->AddComponent<Image>()->SetColor(Color::clear());

  struct Case {
    const char* name;
    void (*apply)(Canvas*, CanvasGroup*, GraphicRaycaster*, Button*);
    // These say whether the button is expected in the list, not how often it is clicked.
    bool front;
    bool back;
  };
  // A group or button that is not interactable still blocks, so both buttons drop out. Switching
  // off the front canvas, its raycaster or the group's blocking removes the front button and frees
  // the back one. Sorting the front canvas below leaves both, since the back canvas covers nothing
  // but its own button.
  const Case cases[] = {
      {"front panel over the back button", [](Canvas*, CanvasGroup*, GraphicRaycaster*, Button*) {}, true, false},
      {"group not interactable", [](Canvas*, CanvasGroup* g, GraphicRaycaster*, Button*) { g->SetInteractable(false); },
       false, false},
      {"button not interactable",
       [](Canvas*, CanvasGroup*, GraphicRaycaster*, Button* b) { b->SetInteractable(false); }, false, false},
      {"group lets the pointer through",
       [](Canvas*, CanvasGroup* g, GraphicRaycaster*, Button*) { g->SetBlocksRaycasts(false); }, false, true},
      {"raycaster off", [](Canvas*, CanvasGroup*, GraphicRaycaster* r, Button*) { r->SetEnabled(false); }, false, true},
      {"canvas off", [](Canvas* c, CanvasGroup*, GraphicRaycaster*, Button*) { c->SetEnabled(false); }, false, true},
      {"front canvas sorted below", [](Canvas* c, CanvasGroup*, GraphicRaycaster*, Button*) { c->SetSortingOrder(-1); },
       true, true},
      {"button scaled to nothing while it appears",
       [](Canvas*, CanvasGroup*, GraphicRaycaster*, Button* b) { b->transform()->SetLocalScale(Vector3::zero()); },
       false, false},
  };
  for (const Case& c : cases) {
    // Cases share one scene, so each property that a case may change is set back here. A new case
    // that touches another property needs its reset added.
    frontCanvas->SetEnabled(true);
    frontCanvas->SetSortingOrder(1);
    raycaster->SetEnabled(true);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    frontButton->SetInteractable(true);
    frontButton->transform()->SetLocalScale(Vector3::one());
    c.apply(frontCanvas, group, raycaster, frontButton);

    // Copied before any tap, so that the loop below walks a list the taps cannot alter.
    std::vector<UiTappableButton> listed;
    for (const UiTappableButton& b : ui.TappableButtons()) listed.push_back(b);
    auto find = [&](Button* button) {
      return std::find_if(listed.begin(), listed.end(), [&](const UiTappableButton& b) { return b.button == button; });
    };
    EXPECT_EQ(find(frontButton) != listed.end(), c.front) << c.name;
    EXPECT_EQ(find(backButton) != listed.end(), c.back) << c.name;
    for (const UiTappableButton& b : listed) {
      EXPECT_TRUE(b.rect.Contains(b.center)) << c.name;
      // Cleared before each tap, so the sum shows that this one tap clicked exactly one button.
      front = back = 0;
      Tap(b.center);
      EXPECT_EQ(front + back, 1) << c.name << ": the listed centre clicks";
    }
  }
}

}  // namespace
