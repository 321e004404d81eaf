/*
 * Turns the panel's template into a ChoosingPanelLook, starting from the defaults in the header
 * and replacing them field by field. Each read hands over the present value as the fallback, and
 * the numbers also their permitted range, so a template may give only what it changes. Rules that
 * span several fields, such as the order of the two widths and the number of button sprites, are
 * tested here and reported through the reader. The registered check runs the same Read, so
 * validation and loading follow one set of rules.
 */
#include "ui_level/ChoosingPanelLook.h"

#include "platform/assets/TemplateReader.h"

namespace {

void ReadStars(const TemplateReader& data, StarsLook& stars) {
  // The names here must match the reads below: a new field goes in both places.
  data.CheckKnownFields(
      {"rowLength", "starSize", "spacing", "singleStarSize", "filled", "empty", "yellow", "red", "frame"});
  stars.rowLength = data.Int("rowLength", stars.rowLength, 1, 10);
  stars.starSize = data.Float("starSize", stars.starSize, 4.0f, 200.0f);
  stars.spacing = data.Float("spacing", stars.spacing, 0.0f, 100.0f);
  stars.singleStarSize = data.Float("singleStarSize", stars.singleStarSize, 4.0f, 200.0f);
  stars.filled = data.Colour("filled", stars.filled);
  stars.empty = data.Colour("empty", stars.empty);
  stars.yellow = data.Colour("yellow", stars.yellow);
  stars.red = data.Colour("red", stars.red);
  stars.frame = data.Colour("frame", stars.frame);
}

}  // namespace

ChoosingPanelLook ChoosingPanelLook::Read(const TemplateReader& data) {
  ChoosingPanelLook d;
  // "kind" is listed because it may stand in the template, though nothing below reads it.
  data.CheckKnownFields({"kind",
                         "titleFontSize",
                         "titleColor",
                         "descriptionFontSize",
                         "descriptionColor",
                         "cardHeight",
                         "wideCardHeight",
                         "cardMinWidth",
                         "cardMaxWidth",
                         "cardGap",
                         "sideMargin",
                         "cardsOffsetY",
                         "maxCardsScale",
                         "cardTitleFontSize",
                         "cardTitleColor",
                         "cardDescriptionFontSize",
                         "cardDescriptionColor",
                         "iconSize",
                         "smallIconSize",
                         "spritesButtons",
                         "stars"});
  d.titleFontSize = data.Float("titleFontSize", d.titleFontSize, 8.0f, 200.0f);
  d.titleColor = data.Colour("titleColor", d.titleColor);
  d.descriptionFontSize = data.Float("descriptionFontSize", d.descriptionFontSize, 8.0f, 200.0f);
  d.descriptionColor = data.Colour("descriptionColor", d.descriptionColor);
  d.cardHeight = data.Float("cardHeight", d.cardHeight, 200.0f, 900.0f);
  d.wideCardHeight = data.Float("wideCardHeight", d.wideCardHeight, 200.0f, 900.0f);
  d.cardMinWidth = data.Float("cardMinWidth", d.cardMinWidth, 100.0f, 600.0f);
  d.cardMaxWidth = data.Float("cardMaxWidth", d.cardMaxWidth, 100.0f, 600.0f);
  // LayOutCards passes the two widths to std::clamp, which requires the lower bound not to exceed
  // the upper. After the report the minimum wins: 300 and 200 become 300 and 300, and the cards
  // then have a fixed width.
  if (d.cardMaxWidth < d.cardMinWidth) {
    data.Problem("cardMaxWidth", "must not be below cardMinWidth");
    d.cardMaxWidth = d.cardMinWidth;
  }
  d.cardGap = data.Float("cardGap", d.cardGap, 0.0f, 200.0f);
  d.sideMargin = data.Float("sideMargin", d.sideMargin, 0.0f, 200.0f);
  d.cardsOffsetY = data.Float("cardsOffsetY", d.cardsOffsetY, -400.0f, 400.0f);
  d.maxCardsScale = data.Float("maxCardsScale", d.maxCardsScale, 1.0f, 4.0f);
  d.cardTitleFontSize = data.Float("cardTitleFontSize", d.cardTitleFontSize, 8.0f, 100.0f);
  d.cardTitleColor = data.Colour("cardTitleColor", d.cardTitleColor);
  d.cardDescriptionFontSize = data.Float("cardDescriptionFontSize", d.cardDescriptionFontSize, 8.0f, 100.0f);
  d.cardDescriptionColor = data.Colour("cardDescriptionColor", d.cardDescriptionColor);
  d.iconSize = data.Float("iconSize", d.iconSize, 16.0f, 300.0f);
  d.smallIconSize = data.Float("smallIconSize", d.smallIconSize, 8.0f, 100.0f);
  const int sprites = data.ArraySize("spritesButtons");
  // A count of zero is not reported and leaves both default sprites in place.
  if (sprites > 0 && sprites != static_cast<int>(d.spritesButtons.size()))
    data.Problem("spritesButtons", "needs two entries: class abilities, then squad abilities and the heal");
  // Bounded by both counts: of three entries the first two are read, and with a single entry the
  // second sprite keeps its default colours.
  for (int i = 0; i < sprites && i < static_cast<int>(d.spritesButtons.size()); ++i) {
    const TemplateReader entry = data.Element("spritesButtons", i);
    entry.CheckKnownFields({"border", "fill", "iconBack"});
    // The position in the template decides the meaning: entry 0 is kUnitButtonSprite, entry 1
    // kArmyButtonSprite.
    ButtonSprite& sprite = d.spritesButtons[static_cast<std::size_t>(i)];
    sprite.border = entry.Colour("border", sprite.border);
    sprite.fill = entry.Colour("fill", sprite.fill);
    sprite.iconBack = entry.Colour("iconBack", sprite.iconBack);
  }
  if (data.HasObject("stars")) ReadStars(data.Object("stars"), d.stars);
  return d;
}
