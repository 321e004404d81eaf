#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiSystem.h"

// How the player bot answers the panels: of the buttons a tap would click now, which one it
// taps. A panel is named by the object of the root canvas that draws its buttons, a button by
// its object. The table is a list of answers in order of preference:
//   {panel, button}            tap that button when it is on that panel ("" for the panel: any);
//   {panel, "", chooser}       the panel's answer depends on the game (the level-up cards: which
//                              card for the squad's state): the chooser gets that panel's
//                              tappable buttons and returns the one to tap, or nullptr.
// Buttons that no answer knows are never tapped (a settings button might open a web page); their
// names are kept, and logged once, so that a panel the bot cannot leave is named in the report.
class BotPanelAnswers {
 public:
  static constexpr std::size_t kReservedButtons = UiSystem::kReservedButtons;
  using Chooser = const UiTappableButton* (*)(std::span<const UiTappableButton> panelButtons);
  struct Answer {
    std::string_view panel;
    std::string_view button;
    Chooser chooser = nullptr;
  };

  BotPanelAnswers();
  explicit BotPanelAnswers(std::span<const Answer> table) : _table(table) { _panelButtons.reserve(kReservedButtons); }

  // The answers the game's panels get.
  static std::span<const Answer> GameAnswers();

  // The button to tap among `buttons`, or nullptr.
  const UiTappableButton* Choose(std::span<const UiTappableButton> buttons);
  // "panel/button" of every tappable button seen that no answer knew, in order of first sight.
  const std::vector<std::string>& unanswered() const { return _unanswered; }

  static std::string_view PanelOf(const UiTappableButton& button);
  static std::string_view NameOf(const UiTappableButton& button);

 private:
  void NoteUnanswered(std::span<const UiTappableButton> buttons);

  std::span<const Answer> _table;
  std::vector<UiTappableButton> _panelButtons;
  std::vector<std::string> _unanswered;
};
