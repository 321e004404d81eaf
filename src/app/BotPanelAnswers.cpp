/*
 * Chooses which of the currently tappable buttons the bot presses by walking a table of answers in
 * order. An entry either names a button or hands its panel's buttons to a chooser function, and
 * the first entry that yields a button wins. Panels are recognised by the name of the canvas
 * object that holds the button. When no entry fits, the buttons are noted and nothing is tapped.
 */
#include "app/BotPanelAnswers.h"

#include <algorithm>
#include <array>

#include "app/BotCardRanking.h"

#include "platform/core/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"
#include "squad/UnitAbilityPairs.h"
#include "ui_level/AbilityOffers.h"
#include "ui_level/ChoiceCard.h"
#include "ui_level/ChoosingPanelScript.h"

namespace {

// The squad's health left over its maximum, 0..1 (1 for an empty squad: nothing to heal).
float SquadHealth() {
  const PlayerControllerScript* squad = PlayerControllerScript::Instance;
  if (!squad) return 1.0f;
  float left = 0.0f, most = 0.0f;
  for (const Ref<PlayerUnitScript>& ref : squad->PlayerArmy()) {
    const PlayerUnitScript* unit = ref.get();
    if (!unit) continue;
    // Damage beyond a unit's health counts as zero health left, so it does not eat into the
    // others' share. Units with 100 health and 30 damage, and 50 health and 70 damage, give 70 /
    // 150, about 0.47, which the ranking treats as low.
    left += std::max(unit->HealthValue() - unit->ReceivedDamageValue(), 0.0f);
    most += unit->HealthValue();
  }
  return most > 0.0f ? left / most : 1.0f;
}

BotCardOffer AsBotOffer(const ChoiceOffer& offer) {
  switch (offer.kind) {
    case ChoiceOffer::Kind::Unit:
      return {BotCardOffer::Kind::UnitAbility, {}, UnitAbilityPairs::IsFollowUp(offer.unitAbility)};
    case ChoiceOffer::Kind::Army: return {BotCardOffer::Kind::ArmyAbility, offer.armyAbility, false};
    case ChoiceOffer::Kind::Heal: break;
  }
  // A default offer is a heal, so the Heal case needs no values of its own.
  return {};
}

// The level-up cards: the card the ranking takes among those a tap would pick now.
const UiTappableButton* ChooseCard(std::span<const UiTappableButton> panelButtons) {
  const ChoosingPanelScript* panel = ChoosingPanelScript::Instance;
  // Null is no failure here: Choose moves on to the next entry of its table.
  if (!panel || !panel->IsAcceptingInput()) return nullptr;
  std::array<BotCardOffer, AbilityOffers::kButtonsAmount> offers{};
  std::array<const UiTappableButton*, AbilityOffers::kButtonsAmount> buttons{};
  std::size_t count = 0;
  for (int i = 0; i < AbilityOffers::kButtonsAmount; ++i) {
    const ChoiceCard* card = panel->Card(i);
    if (!card || !panel->IsButtonShown(i)) continue;
    // A card can be shown without being tappable, so it is offered to the ranking only if its
    // button is in the list.
    const auto tappable = std::find_if(panelButtons.begin(), panelButtons.end(),
                                       [&](const UiTappableButton& b) { return b.button == card->GetButton(); });
    if (tappable == panelButtons.end()) continue;
    // Offers and buttons are packed side by side, so the ranking's index is a position among the
    // accepted cards, not a card slot. If only slots 0 and 2 qualify, a pick of 1 means slot 2.
    offers[count] = AsBotOffer(panel->OfferOn(i));
    buttons[count] = &*tappable;
    ++count;
  }
  // Only the filled part is ranked; the unused array places would otherwise count as heals. With
  // no card accepted, Pick returns -1.
  const int pick = BotCardRanking::Pick(std::span(offers.data(), count), SquadHealth());
  return pick < 0 ? nullptr : buttons[static_cast<std::size_t>(pick)];
}

// The buttons that move a player on from a panel with nothing to decide, named as the panels'
// own fields: the new class's tap-to-continue, the debriefing's way back to the lobby, the
// lobby's play button; and the level-up cards, chosen by the squad's state.
constexpr BotPanelAnswers::Answer kGameAnswers[] = {
    {"ChoosingPanel", "", &ChooseCard},
    {"", "TapToContinueButton"},
    {"", "LobbyButton"},
    {"", "PlayButton"},
};

}  // namespace

BotPanelAnswers::BotPanelAnswers() : BotPanelAnswers(kGameAnswers) {}

std::span<const BotPanelAnswers::Answer> BotPanelAnswers::GameAnswers() { return kGameAnswers; }

// A button without a canvas gets an empty name, so an entry that names a panel does not match it.
std::string_view BotPanelAnswers::PanelOf(const UiTappableButton& button) {
  const RectTransform* rect = button.button ? button.button->GetComponent<RectTransform>() : nullptr;
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  return canvas ? std::string_view(canvas->gameObject()->name()) : std::string_view();
}

std::string_view BotPanelAnswers::NameOf(const UiTappableButton& button) {
  return button.button ? std::string_view(button.button->gameObject()->name()) : std::string_view();
}

// The table's order outranks the buttons' order: an earlier entry wins even if its button comes
// last in `buttons`.
const UiTappableButton* BotPanelAnswers::Choose(std::span<const UiTappableButton> buttons) {
  if (buttons.empty()) return nullptr;
  for (const Answer& answer : _table) {
    if (answer.chooser) {
      _panelButtons.clear();
      for (const UiTappableButton& b : buttons)
        if (PanelOf(b) == answer.panel) _panelButtons.push_back(b);
      if (_panelButtons.empty()) continue;
      // The chooser sees copies in _panelButtons, which later use of that buffer overwrites. The
      // choice is therefore looked up again in the caller's list, and that element's address is
      // returned.
      if (const UiTappableButton* chosen = answer.chooser(_panelButtons)) {
        for (const UiTappableButton& b : buttons)
          if (b.button == chosen->button) return &b;
      }
      // A chooser that declines does not end the search; later entries may still match.
      continue;
    }
    for (const UiTappableButton& b : buttons)
      if ((answer.panel.empty() || PanelOf(b) == answer.panel) && NameOf(b) == answer.button) return &b;
  }
  NoteUnanswered(buttons);
  return nullptr;
}

void BotPanelAnswers::NoteUnanswered(std::span<const UiTappableButton> buttons) {
  for (const UiTappableButton& b : buttons) {
    const std::string_view panel = PanelOf(b);
    const std::string_view name = NameOf(b);
    // Compares piece by piece against the stored "panel/name" text, so a string is built only for
    // a new entry. The length test comes first and keeps the index of the slash in range.
    const auto known = std::find_if(_unanswered.begin(), _unanswered.end(), [&](const std::string& s) {
      return s.size() == panel.size() + 1 + name.size() && s.compare(0, panel.size(), panel) == 0 &&
             s[panel.size()] == '/' && s.compare(panel.size() + 1, name.size(), name) == 0;
    });
    // This is called again for as long as a button stays unanswered, so each pair is logged once
    // per object.
    if (known != _unanswered.end()) continue;
    std::string entry;
    entry.append(panel).append("/").append(name);
    Debug::Logf(Debug::Level::Warning, "player bot: no answer for the button ", entry, "; it is not tapped");
    _unanswered.push_back(std::move(entry));
  }
}
