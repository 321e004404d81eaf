/*
 * Builds one card's widgets once, in Create, and then refills them for offer after offer. Create
 * works from the top edge down, adding up how much height is used, and keeps the parts it will
 * change later in Refs. Show picks the background, icon, stars and small icon from the offer's
 * kind and swaps the click handler, while the two texts arrive through their own setters. The
 * sprite tables at the end are pure lookups that fall back to a general icon. Parts are fetched
 * through their Refs and tested before use, so a card that has lost one still shows the rest.
 */
#include "ui_level/ChoiceCard.h"

#include <algorithm>

#include "core/Helper.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GameIcons.h"
#include "squad/UnitAbilityPairs.h"
#include "ui_level/StarsUI.h"

namespace {

// Reference pixels inside a card.
constexpr float kBorder = 4.0f;
constexpr float kPadding = 10.0f;
constexpr float kSmallIconInset = 7.0f;  // the small icon sits in the top right corner
constexpr float kIconTop = 16.0f;
// The disc is wider than the icon by this much on both sides: an icon of 92 gets a disc of 108.
constexpr float kIconBackMargin = 8.0f;
constexpr float kGap = 8.0f;
constexpr float kTitleLines = 2.6f;  // room for two lines of the title

// A rectangle across the top of `parent`, `top` pixels down, `height` tall, inset from its sides.
RectTransform* TopBand(const char* name, RectTransform* parent, float top, float height, float inset) {
  RectTransform* rect = RectTransform::Create(name, parent);
  // Both anchors lie on the parent's top edge, one at each end, so the width follows the card when
  // the panel resizes it. The size delta's x is then a difference from the parent's width: an
  // inset of 10 in a card 150 wide leaves 130.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({-2.0f * inset, height});
  rect->SetAnchoredPosition({0.0f, -top});
  return rect;
}

// Images ignore the pointer unless the caller turns it on again, so that decorations lying over
// the card do not take the click from its button.
Image* AddImage(RectTransform* rect, UiSprite sprite) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetRaycastTarget(false);
  return image;
}

Text* AddText(RectTransform* rect, float size, Color color, UiTextAlign align, bool bold) {
  auto* text = rect->gameObject()->AddComponent<Text>();
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetAlignment(align);
  text->SetBold(bold);
  text->SetOutlineColor(Color{0.0f, 0.0f, 0.0f, 0.6f});
  return text;
}

}  // namespace

// Positions are running sums from the card's top, so a larger icon or title in the look pushes
// down what follows. With the default look the disc is 108, the title starts at 16 + 108 + 8 = 132
// and is 52 tall, and the stars start at 132 + 52 + 4 = 188. The card's own size is not set here;
// the panel does that on each layout.
ChoiceCard* ChoiceCard::Create(RectTransform* parent, const ChoosingPanelLook& look) {
  RectTransform* rect = RectTransform::Create("ChoiceButton", parent);
  GameObject* root = rect->gameObject();
  Image* border = AddImage(rect, UiSprite::RoundedRect);
  // The border covers the whole card and is the graphic the button works with, so it alone takes
  // the pointer.
  border->SetRaycastTarget(true);
  auto* button = root->AddComponent<Button>();
  button->SetTargetGraphic(border);
  auto* card = root->AddComponent<ChoiceCard>();
  card->_spritesButtons = look.spritesButtons;
  card->_smallIconSize = look.smallIconSize;
  card->_rect = rect;
  card->_button = button;
  card->_border = border;

  RectTransform* fill = RectTransform::Create("Fill", rect);
  fill->StretchToParent();
  // The fill is 4 pixels short of the card on each side, and what stays visible of the border
  // image around it is the frame.
  fill->SetSizeDelta({-2.0f * kBorder, -2.0f * kBorder});
  card->_fill = AddImage(fill, UiSprite::RoundedRect);

  const float backSize = look.iconSize + 2.0f * kIconBackMargin;
  RectTransform* iconBack = RectTransform::Create("IconBack", rect);
  iconBack->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  iconBack->SetPivot({0.5f, 1.0f});
  iconBack->SetSizeDelta({backSize, backSize});
  iconBack->SetAnchoredPosition({0.0f, -kIconTop});
  card->_iconBack = AddImage(iconBack, UiSprite::Circle);
  RectTransform* icon = RectTransform::Create("Icon", iconBack);
  icon->SetSizeDelta({look.iconSize, look.iconSize});
  card->_icon = AddImage(icon, GameIcons::Star);

  RectTransform* smallIcon = RectTransform::Create("SmallIcon", rect);
  smallIcon->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  smallIcon->SetPivot({1.0f, 1.0f});
  // The pivot is the icon's own top right corner, so the inset holds whatever size
  // PrepareSmallIcon gives it. No size is set before the first Show.
  smallIcon->SetAnchoredPosition({-kSmallIconInset, -kSmallIconInset});
  card->_smallIconRect = smallIcon;
  card->_smallIcon = AddImage(smallIcon, GameIcons::Squad);

  float top = kIconTop + backSize + kGap;
  const float titleHeight = look.cardTitleFontSize * kTitleLines;
  RectTransform* title = TopBand("Title", rect, top, titleHeight, kPadding);
  card->_titleText = AddText(title, look.cardTitleFontSize, look.cardTitleColor, UiTextAlign::MiddleCenter, true);
  top += titleHeight + kGap * 0.5f;
  card->_stars = StarsUI::Create(rect, top, look.stars);
  // Room is kept for the larger of the two star sizes, so the description starts at the same
  // height for each kind of offer.
  top += std::max(look.stars.starSize, look.stars.singleStarSize) + kGap * 1.5f;

  RectTransform* description = RectTransform::Create("Description", rect);
  description->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  description->SetPivot({0.5f, 1.0f});
  // The description takes the height that is left. Its top lies `top` below the card's top, and
  // the size delta removes that and 15 more, which becomes the margin at the bottom. Its height
  // therefore changes with the card's.
  description->SetSizeDelta({-2.0f * kPadding, -(top + kPadding * 1.5f)});
  description->SetAnchoredPosition({0.0f, -top});
  card->_descriptionText =
      AddText(description, look.cardDescriptionFontSize, look.cardDescriptionColor, UiTextAlign::UpperCenter, false);
  // Needs the colours and the three background images assigned above; it gives the card a valid
  // look before its first offer.
  card->SetBackground(ChoosingPanelLook::kArmyButtonSprite);
  return card;
}

void ChoiceCard::Show(const ChoiceOffer& offer, const Callback<void()>& onClick) {
  _offer = offer;
  gameObject()->SetActive(true);
  StarsUI* stars = _stars.get();
  Image* icon = _icon.get();
  switch (offer.kind) {
    case ChoiceOffer::Kind::Unit:
      SetBackground(ChoosingPanelLook::kUnitButtonSprite);
      if (icon) icon->SetSprite(IconOf(offer.unitAbility));
      // A class ability has no row of levels: its stars only tell a follow-up from a base ability.
      if (stars) stars->SetActiveUnitStars(UnitAbilityPairs::IsFollowUp(offer.unitAbility));
      PrepareSmallIcon(SmallIconOf(Helper::GetWeaponTypeByUnitAbility(offer.unitAbility)), kClassSmallIconShape);
      break;
    case ChoiceOffer::Kind::Army:
      SetBackground(ChoosingPanelLook::kArmyButtonSprite);
      if (icon) icon->SetSprite(IconOf(offer.armyAbility));
      if (stars) stars->SetActiveStars(offer.nextLevel);
      PrepareSmallIcon(GameIcons::Squad, kArmySmallIconShape);
      break;
    case ChoiceOffer::Kind::Heal:
      SetBackground(ChoosingPanelLook::kArmyButtonSprite);
      if (icon) icon->SetSprite(HealIcon());
      // The heal has nextLevel 0, so it is shown with the last level's stars instead of the
      // offer's own number.
      if (stars) stars->SetActiveStars(StarsUI::kLastLevel);
      PrepareSmallIcon(GameIcons::Squad, kArmySmallIconShape);
      break;
  }
  if (Button* button = _button.get()) {
    // The card is reused by later openings. Without this, a click would also run the handlers of
    // earlier offers.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(onClick);
  }
}

void ChoiceCard::SetTitle(std::string_view title) {
  if (Text* text = _titleText.get()) text->SetText(title);
}

void ChoiceCard::SetDescription(std::string_view description) {
  if (Text* text = _descriptionText.get()) text->SetText(description);
}

// `entry` indexes the look's two button sprites directly, so it must be kUnitButtonSprite or
// kArmyButtonSprite. The colours come from the card's own copy of the look, taken in Create.
void ChoiceCard::SetBackground(int entry) {
  _backgroundEntry = entry;
  const ChoosingPanelLook::ButtonSprite& sprite = _spritesButtons[static_cast<std::size_t>(entry)];
  if (Image* image = _border.get()) image->SetColor(sprite.border);
  if (Image* image = _fill.get()) image->SetColor(sprite.fill);
  if (Image* image = _iconBack.get()) image->SetColor(sprite.iconBack);
}

void ChoiceCard::PrepareSmallIcon(UiSprite sprite, Vector2 shape) {
  // The shape is a pair of factors: with a size of 36 the squad badge becomes about 47.8 by 35.2,
  // a class icon 36 by 36.
  if (RectTransform* rect = _smallIconRect.get()) rect->SetSizeDelta(shape * _smallIconSize);
  if (Image* image = _smallIcon.get()) image->SetSprite(sprite);
}

UiSprite ChoiceCard::IconOf(UnitAbilityType ability) {
  using A = UnitAbilityType;
  // An ability added to the enum without a case here still gets a card, with the star as its icon.
  switch (ability) {
    case A::Shotgun_IncreaseImpulse: return GameIcons::Knockback;
    case A::Shotgun_IncreaseDamage: return GameIcons::Finisher;
    case A::Shotgun_IncreaseMagazine: return GameIcons::Buckshot;
    case A::Shotgun_DoubleShot: return GameIcons::DoubleTap;
    case A::Automat_DroneSaw: return GameIcons::SawDrone;
    case A::Automat_DroneSawUp: return GameIcons::SawDrones;
    case A::Automat_DroneShooter: return GameIcons::CombatDrone;
    case A::Automat_DroneShooterUp: return GameIcons::AssaultDrone;
    case A::Grenade_Shrapnel: return GameIcons::Shrapnel;
    case A::Grenade_Cluster: return GameIcons::Cluster;
    case A::Grenade_Stun: return GameIcons::Stun;
    case A::Grenade_StunUp: return GameIcons::StunUp;
    case A::Pistol_FreezeShot: return GameIcons::Freeze;
    case A::Pistol_AoeFreezeShot: return GameIcons::FreezeArea;
    case A::Pistol_RicochetShot: return GameIcons::Ricochet;
    case A::Pistol_MultiRicochetShot: return GameIcons::MultiRicochet;
    case A::Rifle_Penetration: return GameIcons::Piercing;
    case A::Rifle_PenetrationUp: return GameIcons::PiercingUp;
    case A::Rifle_AimedShot: return GameIcons::Aimed;
    case A::Rifle_AimedShotUp: return GameIcons::AimedUp;
    default: return GameIcons::Star;
  }
}

UiSprite ChoiceCard::IconOf(ArmyAbilityType ability) {
  switch (ability) {
    case ArmyAbilityType::AutoHealing: return GameIcons::Regeneration;
    case ArmyAbilityType::IncreaseMaxHealth: return GameIcons::Heart;
    case ArmyAbilityType::IncreaseDamage: return GameIcons::Warhead;
    case ArmyAbilityType::IncreaseArmor: return GameIcons::Armor;
    case ArmyAbilityType::IncreaseProjectileSpeed: return GameIcons::Rifling;
    case ArmyAbilityType::IncreaseGainedExperience: return GameIcons::Experience;
    default: return GameIcons::Star;
  }
}

// Shares its sprite with the AutoHealing squad ability; the two cards differ in their stars and
// texts.
UiSprite ChoiceCard::HealIcon() { return GameIcons::Regeneration; }

UiSprite ChoiceCard::SmallIconOf(WeaponType type) {
  switch (type) {
    case WeaponType::Pistol: return GameIcons::Pistol;
    case WeaponType::Automat: return GameIcons::Automat;
    case WeaponType::Rifle: return GameIcons::Rifle;
    case WeaponType::Shotgun: return GameIcons::Shotgun;
    case WeaponType::Grenade: return GameIcons::Grenade;
    default: return GameIcons::Squad;
  }
}
