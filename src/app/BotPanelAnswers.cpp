#include "app/BotPanelAnswers.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

// The buttons that move a player on from a panel with nothing to decide, named as the panels'
// own fields: the new class's tap-to-continue, the debriefing's way back to the lobby, the
// lobby's play button.
constexpr BotPanelAnswers::Answer kGameAnswers[] = {
    {"", "TapToContinueButton"},
    {"", "LobbyButton"},
    {"", "PlayButton"},
};

}  // namespace

BotPanelAnswers::BotPanelAnswers() : _table(kGameAnswers) {}

std::span<const BotPanelAnswers::Answer> BotPanelAnswers::GameAnswers() { return kGameAnswers; }

std::string_view BotPanelAnswers::PanelOf(const UiTappableButton& button) {
  const RectTransform* rect = button.button ? button.button->GetComponent<RectTransform>() : nullptr;
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  return canvas ? std::string_view(canvas->gameObject()->name()) : std::string_view();
}

std::string_view BotPanelAnswers::NameOf(const UiTappableButton& button) {
  return button.button ? std::string_view(button.button->gameObject()->name()) : std::string_view();
}

const UiTappableButton* BotPanelAnswers::Choose(std::span<const UiTappableButton> buttons) {
  if (buttons.empty()) return nullptr;
  for (const Answer& answer : _table) {
    if (answer.chooser) {
      _panelButtons.clear();
      for (const UiTappableButton& b : buttons)
        if (PanelOf(b) == answer.panel) _panelButtons.push_back(b);
      if (_panelButtons.empty()) continue;
      if (const UiTappableButton* chosen = answer.chooser(_panelButtons)) {
        for (const UiTappableButton& b : buttons)
          if (b.button == chosen->button) return &b;
      }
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
    const auto known = std::find_if(_unanswered.begin(), _unanswered.end(), [&](const std::string& s) {
      return s.size() == panel.size() + 1 + name.size() && s.compare(0, panel.size(), panel) == 0 &&
             s[panel.size()] == '/' && s.compare(panel.size() + 1, name.size(), name) == 0;
    });
    if (known != _unanswered.end()) continue;
    std::string entry;
    entry.append(panel).append("/").append(name);
    Debug::Logf(Debug::Level::Warning, "player bot: no answer for the button ", entry, "; it is not tapped");
    _unanswered.push_back(std::move(entry));
  }
}
