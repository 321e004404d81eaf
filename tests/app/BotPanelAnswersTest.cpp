/*
 * Checks how BotPanelAnswers picks a button from those the interface reports as tappable, using a
 * small table of panels and answers. The fixture builds canvases with named buttons that all count
 * into one click counter. One test switches panels on and off and taps what was chosen; the other
 * shows only buttons outside the table and looks at the list of unanswered names.
 */
#include <span>
#include <string>
#include <vector>

#include "app/BotPanelAnswers.h"
#include "platform/ui/UiTestScene.h"

namespace {

struct BotPanelAnswersTest : UiTestScene {
  int clicks = 0;

  Button* AddButton(Canvas* panel, const char* name, Vector2 pos) {
    Button* b = CountingButton(RectOf(panel), pos, {120, 60}, &clicks);
    b->gameObject()->SetName(name);
    return b;
  }
  // Turns a null choice into the word "nothing", so the case without an answer can be compared
  // like the others.
  static std::string NameOf(const UiTappableButton* b) {
    return b ? std::string(BotPanelAnswers::NameOf(*b)) : std::string("nothing");
  }
};

// The chooser of the test's cards panel: the rightmost card it is shown.
const UiTappableButton* Rightmost(std::span<const UiTappableButton> buttons) {
  // Stays null for an empty span. The strict comparison keeps the earlier of two buttons with the
  // same x.
  const UiTappableButton* best = nullptr;
  for (const UiTappableButton& b : buttons)
    if (!best || b.center.x > best->center.x) best = &b;
  return best;
}

// The order of rows is the order of preference: with all three panels showing, the cards win over
// the debriefing and the new unit.
constexpr BotPanelAnswers::Answer kTable[] = {
    {"Cards", "", &Rightmost},
    {"Debriefing", "LobbyButton"},
    {"", "TapToContinueButton"},
};

TEST_F(BotPanelAnswersTest, TapsTheFirstAnswerTheTableKnowsAndNothingElse) {
  Canvas* debriefing = Canvas::Create("Debriefing");
  AddButton(debriefing, "SettingsButton", {-150, 0});
  AddButton(debriefing, "LobbyButton", {150, 0});
  Canvas* cards = Canvas::Create("Cards");
  AddButton(cards, "Card0", {-150, 300});
  AddButton(cards, "Card1", {150, 300});
  Canvas* newUnit = Canvas::Create("NewUnit");
  AddButton(newUnit, "TapToContinueButton", {0, -150});
  // The shop is never switched off, so its two buttons are on offer in every case and must be
  // passed over each time. Its LobbyButton shares a name with the debriefing's, which shows that
  // the panel counts as well as the button.
  Canvas* shop = Canvas::Create("Shop");
  AddButton(shop, "BuyButton", {-150, -300});
  AddButton(shop, "LobbyButton", {150, -300});

  struct Case {
    const char* name;
    bool debriefing, cards, newUnit;
    const char* panel;
    const char* button;
  };
  const Case cases[] = {
      {"the cards' chooser, first in the table, sees only the cards", true, true, true, "Cards", "Card1"},
      {"a fixed answer on its own panel", true, false, true, "Debriefing", "LobbyButton"},
      {"an answer for any panel; the shop's LobbyButton is not the debriefing's", false, false, true, "NewUnit",
       "TapToContinueButton"},
      {"nothing the table knows", false, false, false, "", "nothing"},
  };
  for (const Case& c : cases) {
    debriefing->SetEnabled(c.debriefing);
    cards->SetEnabled(c.cards);
    newUnit->SetEnabled(c.newUnit);
    BotPanelAnswers answers(kTable);
    const UiTappableButton* chosen = answers.Choose(ui.TappableButtons());
    EXPECT_EQ(NameOf(chosen), c.button) << c.name;
    // Without a choice there is no panel to compare and no centre to tap.
    if (!chosen) continue;
    EXPECT_EQ(BotPanelAnswers::PanelOf(*chosen), c.panel) << c.name;
    // What is chosen is tappable: a tap at its centre clicks it.
    clicks = 0;
    Tap(chosen->center);
    EXPECT_EQ(clicks, 1) << c.name;
  }
}

TEST_F(BotPanelAnswersTest, ButtonsNoAnswerKnowsAreNamedOnceAndNeverTapped) {
  Canvas* settings = Canvas::Create("Settings");
  AddButton(settings, "PrivacyPolicyButton", {0, 0});
  AddButton(settings, "SupportButton", {0, 200});
  BotPanelAnswers answers(kTable);
  // Asking three times with the same buttons showing is what proves that each name is recorded
  // once and not once per call.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(answers.Choose(ui.TappableButtons()), nullptr);
  EXPECT_EQ(answers.unanswered(), (std::vector<std::string>{"Settings/PrivacyPolicyButton", "Settings/SupportButton"}));
}

}  // namespace
