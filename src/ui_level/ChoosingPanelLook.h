#pragma once

#include <array>

#include "platform/math/Color.h"
#include "ui_level/StarsUI.h"

class TemplateReader;

// The designer-set look of the level-up choice (assets/templates/CanvasPanels/ChoosingPanel.json),
// in reference pixels. The three cards stand side by side, centred: as wide as the screen allows
// between the minimum and the maximum width, so that they are narrow in portrait and wide in
// landscape.
struct ChoosingPanelLook {
  // A card's background: a frame of the border colour round the fill, and a disc behind the icon.
  struct ButtonSprite {
    Color border;
    Color fill;
    Color iconBack;
  };
  // Entry 0 for class abilities, entry 1 for squad abilities and the heal.
  static constexpr int kUnitButtonSprite = 0;
  static constexpr int kArmyButtonSprite = 1;

  float titleFontSize = 36.0f;
  Color titleColor{1.0f, 0.86f, 0.3f, 1.0f};
  float descriptionFontSize = 24.0f;
  Color descriptionColor{1.0f, 1.0f, 1.0f, 0.85f};
  // A card's height: cardHeight at the minimum width, wideCardHeight at the maximum (a wide card
  // needs fewer lines), in between in proportion.
  float cardHeight = 400.0f;
  float wideCardHeight = 330.0f;
  float cardMinWidth = 150.0f;
  float cardMaxWidth = 300.0f;
  float cardGap = 10.0f;
  float sideMargin = 8.0f;
  float cardsOffsetY = -30.0f;  // of the cards' centre from the screen's
  // How far the cards (with their texts) may grow where the screen has room to spare.
  float maxCardsScale = 1.5f;
  float cardTitleFontSize = 20.0f;
  Color cardTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
  float cardDescriptionFontSize = 19.0f;
  Color cardDescriptionColor{0.9f, 0.92f, 0.96f, 1.0f};
  float iconSize = 92.0f;
  float smallIconSize = 36.0f;
  std::array<ButtonSprite, 2> spritesButtons{
      ButtonSprite{{0.35f, 0.7f, 1.0f, 1.0f}, {0.09f, 0.2f, 0.36f, 0.97f}, {0.16f, 0.33f, 0.55f, 1.0f}},
      ButtonSprite{{1.0f, 0.66f, 0.22f, 1.0f}, {0.3f, 0.16f, 0.05f, 0.97f}, {0.47f, 0.27f, 0.09f, 1.0f}}};
  StarsLook stars;

  static ChoosingPanelLook Read(const TemplateReader& data);
  static void Check(const TemplateReader& data) { Read(data); }
};
