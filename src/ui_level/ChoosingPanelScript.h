#pragma once

#include <array>
#include <string_view>

#include "core/SharedTypes.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiDrawList.h"
#include "ui_level/AbilityOffers.h"
#include "ui_level/ChoosingPanelLook.h"

class Canvas;
class CanvasGroup;
class ChoiceCard;
class GraphicRaycaster;
class Image;
class PlayerUnitScript;
class RectTransform;
class Text;

// The level-up choice. At every new squad level (PlayerControllerScript::onArmyLevelUp; the Q
// development key opens it as for squad level 1) the game pauses and three cards offer a class
// ability of the squad, a squad ability or the heal, as AbilityOffers draws them. A tap on a card,
// or key 1, 2 or 3 on a desktop, applies it, reports "Squad level up", closes the panel and resumes
// at the speed the pause interrupted. The panel animates on real time, so it runs while the game is
// paused: it fades in, the cards grow one after another, and only then do they take input.
//
// The panel also keeps the level's bookkeeping of offerable abilities: it hears every squad member
// joining (PlayerControllerScript::onAddingNewUnit) and the last member of a class leaving
// (onRemovedLastUnitOfClass). The persistent singleton resets whenever the lobby loads.
class ChoosingPanelScript : public Behaviour {
 public:
  static inline ChoosingPanelScript* Instance = nullptr;
  static inline Event<> onOpenedChoosingPanel;
  // Raised once the panel has closed and play has resumed.
  static inline Event<> onClosedChoosingPanel;

  static constexpr const char* kTemplatePath = "CanvasPanels/ChoosingPanel";
  static constexpr const char* kTemplateKind = "ChoosingPanel";
  // Drawn over the joystick and the other in-level panels.
  static constexpr int kSortingOrder = 40;
  static constexpr int _buttonsAmount = AbilityOffers::kButtonsAmount;
  static constexpr float kHealPercentage = 100.0f;
  static constexpr float kFadeDuration = 0.5f;   // real seconds
  static constexpr float kScaleDuration = 0.5f;  // real seconds
  static constexpr WaitForSecondsRealtime _waitTimeFor_PanelAnimationDelay{0.25f};
  static constexpr Color kPanelBackgroundColor{0.0f, 0.0f, 0.0f, 200.0f / 255.0f};
  static constexpr const char* kTitlePrefix = "SQUAD LEVEL: ";
  static constexpr const char* kDescription = "Select gain";
  static constexpr const char* kHealTitle = "Survival";
  static constexpr const char* kHealDescription = "Fully restore health";

  // Builds the hidden panel from its template (defaults where the template is missing).
  static ChoosingPanelScript* Create();
  // The panel's template kind, for the template catalogue and the data checker.
  static void RegisterTemplateKind();
  // The tutorial tells whether it has shown its level-up explanation: until then the first
  // level-ups of progression level 1 show two cards. Without a tutorial, three cards always show.
  static void SetTutorialQuery(bool (*choosingPanelWasOpened)()) { s_choosingPanelWasOpened = choosingPanelWasOpened; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Pauses the game and offers three cards for reaching squad level `levelValue`; opened again
  // while open (or closing), it offers new cards. Ignored once the level has ended.
  void OpenPanel(int levelValue);
  // A squad member joining during a level, through the squad controller's AddNewUnit (which the
  // level start calls directly); nullptr without a squad controller.
  PlayerUnitScript* AddNewUnit(WeaponType type, bool isFirstLevelUp, PlayerUnitScript* unit);
  // A unit of the class is joining: its abilities enter the pool and its count resumes.
  void AddJoiningClass(WeaponType type);
  void RemoveUnitAbilitiesFromChoosing(WeaponType type) { _offers.RemoveUnitAbilitiesFromChoosing(type); }
  // Hidden at once, the bookkeeping of the level cleared.
  void Hide();

  // The cards' click handlers. A second pick of one opening is ignored.
  void GetUnitAbility(UnitAbilityType ability);
  void GetArmyAbility(ArmyAbilityType ability);
  void HealButton();

  // Read access, for the player bot among others.
  bool IsOpen() const;
  // The cards take taps and keys (the end of the open routine until a pick).
  bool IsAcceptingInput() const;
  // Button 2 stays hidden while the tutorial's first level-up shows two cards.
  bool IsButtonShown(int button) const {
    return button >= 0 && button < _buttonsAmount && !(button == 2 && _hideThirdOption);
  }
  const ChoiceOffer& OfferOn(int button) const;
  // The card's rectangle on the screen in pixels (origin bottom-left), empty while hidden.
  UiRect ButtonScreenRect(int button) const;
  ChoiceCard* Card(int button) const;
  int PlayerArmyLevel() const { return _playerArmyLevel; }
  const AbilityOffers& Offers() const { return _offers; }
  Text* TitleText() const { return _titleText.get(); }
  Text* DescriptionText() const { return _descriptionText.get(); }

 private:
  void OnArmyLevelUp(int level) { OpenPanel(level); }
  void OnLevelUpKeyPressed() { OpenPanel(1); }
  void PreparePanel();
  void PrepareButtons();
  void LayOutCards();
  void PickWithKeys();
  void ClosePanel(std::string_view abilityTitle);
  void StopAnimations();
  Routine OpenRoutine();
  Routine CloseRoutine();

  static inline bool (*s_choosingPanelWasOpened)() = nullptr;

  ChoosingPanelLook _look;
  AbilityOffers _offers;
  int _playerArmyLevel = 1;
  int _currentProgressionLevel = 1;
  bool _choiceWasMade = false;
  bool _hideThirdOption = false;
  Ref<Canvas> _canvas;
  Ref<GraphicRaycaster> _raycaster;
  Ref<CanvasGroup> _canvasGroup;
  Ref<RectTransform> _rect;
  // The cards with the title and description above them, scaled as one.
  Ref<RectTransform> _cardsBlock;
  Ref<Image> _panelBackground;
  Ref<Text> _titleText;
  Ref<Text> _descriptionText;
  std::array<Ref<ChoiceCard>, _buttonsAmount> _choiceButtons;
  std::array<Tween, _buttonsAmount> _scaleTweens;
  Tween _fadeTween;
  RoutineHandle _openRoutine;
  RoutineHandle _closeRoutine;
};
