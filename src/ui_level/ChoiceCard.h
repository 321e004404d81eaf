#pragma once

#include <array>
#include <string_view>

#include "platform/core/Callback.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/UiDrawList.h"
#include "ui_level/ChoiceOffer.h"
#include "ui_level/ChoosingPanelLook.h"

class Button;
class Image;
class RectTransform;
class StarsUI;
class Text;

// One card of the level-up choice: a button showing an offer's background (class ability, or
// squad ability and heal), icon, title, stars, description and the small icon of its class or of
// the squad. The panel sizes and places the card; the card lays out its contents within it.
class ChoiceCard : public Behaviour {
 public:
  // The small icons' sizes as a share of the look's smallIconSize: the squad badge is wider.
  static constexpr Vector2 kClassSmallIconShape{1.0f, 1.0f};
  static constexpr Vector2 kArmySmallIconShape{1.329f, 0.979f};

  static ChoiceCard* Create(RectTransform* parent, const ChoosingPanelLook& look);

  // Shows the offer and makes `onClick` the button's only click handler; the texts come apart,
  // as the catalogue hands each out in the same slot.
  void Show(const ChoiceOffer& offer, const Callback<void()>& onClick);
  void SetTitle(std::string_view title);
  void SetDescription(std::string_view description);

  // The sprites of the offers.
  static UiSprite IconOf(UnitAbilityType ability);
  static UiSprite IconOf(ArmyAbilityType ability);
  static UiSprite HealIcon();
  // The small icon of a class; the squad's badge for any class without abilities.
  static UiSprite SmallIconOf(WeaponType type);

  const ChoiceOffer& Offer() const { return _offer; }
  Button* GetButton() const { return _button.get(); }
  RectTransform* Rect() const { return _rect.get(); }
  StarsUI* Stars() const { return _stars.get(); }
  Text* TitleText() const { return _titleText.get(); }
  Text* DescriptionText() const { return _descriptionText.get(); }
  Image* Icon() const { return _icon.get(); }
  Image* SmallIcon() const { return _smallIcon.get(); }
  // Which of the look's button sprites the background shows.
  int BackgroundEntry() const { return _backgroundEntry; }

 private:
  void SetBackground(int entry);
  void PrepareSmallIcon(UiSprite sprite, Vector2 shape);

  std::array<ChoosingPanelLook::ButtonSprite, 2> _spritesButtons{};
  float _smallIconSize = 36.0f;
  ChoiceOffer _offer;
  int _backgroundEntry = ChoosingPanelLook::kArmyButtonSprite;
  Ref<RectTransform> _rect;
  Ref<Button> _button;
  Ref<Image> _border;
  Ref<Image> _fill;
  Ref<Image> _iconBack;
  Ref<Image> _icon;
  Ref<RectTransform> _smallIconRect;
  Ref<Image> _smallIcon;
  Ref<Text> _titleText;
  Ref<Text> _descriptionText;
  Ref<StarsUI> _stars;
};
