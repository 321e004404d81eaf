/*
 * Runs the level-up choice from the squad's level-up to the pick. OpenPanel pauses the game, draws
 * the offers, fills and lays out the cards and starts OpenRoutine, which fades the panel in, grows
 * the cards one by one and only then lets input through. A click or a number key runs the card's
 * handler, which applies the offer, updates the pools in AbilityOffers and starts CloseRoutine,
 * where the pause ends. The canvas's enabled flag stands for "open" and the raycaster's for
 * "accepting input". The two routines must not overlap, so StopAnimations comes before either
 * starts. One instance outlives scene changes, and hiding it resets the pools.
 */
#include "ui_level/ChoosingPanelScript.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/GameConstValues.h"
#include "core/GameManager.h"
#include "core/SceneLoaderScript.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/EventReporter.h"
#include "services/GameSoundBank.h"
#include "squad/PlayerControllerScript.h"
#include "ui_level/ChoiceCard.h"
#include "ui_level/JoystickPanelScript.h"

namespace {

// The panel's title and description sit above the cards (reference pixels).
constexpr float kTitleAboveCards = 86.0f;
// Both offsets are measured from the cards' top edge, so the texts follow when the card height
// changes.
constexpr float kDescriptionAboveCards = 36.0f;
// Kept clear above and below the cards and their title when they are enlarged (reference pixels).
constexpr float kVerticalMargin = 20.0f;

// The index is the button's, from left to right.
constexpr KeyCode kPickKeys[ChoosingPanelScript::_buttonsAmount] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};

// The band spans its parent's width less 20 and has a height of 1.6 times the font size, 57.6 for
// a size of 36. Only the size is settled here; LayOutCards sets the position.
Text* AddBandText(const char* name, RectTransform* parent, float size, Color color, bool bold) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rect->SetSizeDelta({-20.0f, size * 1.6f});
  auto* text = rect->gameObject()->AddComponent<Text>();
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetBold(bold);
  text->SetOutlineColor(Color{0.0f, 0.0f, 0.0f, 0.7f});
  return text;
}

}  // namespace

ChoosingPanelScript* ChoosingPanelScript::Create() {
  // Holds the header's defaults until the reader's callback replaces it.
  ChoosingPanelLook look;
  TemplateCatalogue::Read(kTemplatePath, [&look](const TemplateReader& data) { look = ChoosingPanelLook::Read(data); });

  Canvas* canvas = Canvas::Create("ChoosingPanel");
  GameObject* root = canvas->gameObject();
  // Built inactive, so that the panel wakes with every part in place.
  root->SetActive(false);
  canvas->SetSortingOrder(kSortingOrder);
  auto* rect = root->GetComponent<RectTransform>();
  auto* group = root->AddComponent<CanvasGroup>();

  RectTransform* background = RectTransform::Create("Background", rect);
  background->StretchToParent();
  background->SetSizeDelta({0.0f, 0.0f});
  auto* backgroundImage = background->gameObject()->AddComponent<Image>();
  backgroundImage->SetColor(kPanelBackgroundColor);

  auto* panel = root->AddComponent<ChoosingPanelScript>();
  panel->_look = look;
  panel->_canvas = canvas;
  panel->_raycaster = root->GetComponent<GraphicRaycaster>();
  panel->_canvasGroup = group;
  panel->_rect = rect;
  panel->_panelBackground = backgroundImage;
  // The cards and both texts share this block, so that one scale enlarges them together. The
  // background stays outside it and keeps covering the screen.
  RectTransform* cards = RectTransform::Create("Cards", rect);
  panel->_cardsBlock = cards;
  panel->_titleText = AddBandText("Title", cards, look.titleFontSize, look.titleColor, true);
  panel->_descriptionText = AddBandText("Description", cards, look.descriptionFontSize, look.descriptionColor, false);
  for (Ref<ChoiceCard>& card : panel->_choiceButtons) card = ChoiceCard::Create(cards, look);
  root->SetActive(true);
  return panel;
}

// The check builds a whole look and discards it, for the sake of the problems the reader reports
// on the way.
void ChoosingPanelScript::RegisterTemplateKind() {
  TemplateCatalogue::RegisterKind(kTemplateKind, nullptr, &ChoosingPanelLook::Check);
}

void ChoosingPanelScript::Awake() {
  // A second panel removes itself before it touches Instance or the offers, so the first keeps its
  // state.
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
  Hide();
}

void ChoosingPanelScript::OnEnable() {
  // A duplicate on its way out must not listen, or each event would be handled twice. The same
  // test in OnDisable keeps the two lists paired: a subscription added here needs its counterpart
  // there.
  if (Instance != this) return;
  SceneLoaderScript::onLoadLobbyScene.Subscribe<&ChoosingPanelScript::Hide>(this);
  PlayerControllerScript::onAddingNewUnit.Subscribe<&ChoosingPanelScript::AddJoiningClass>(this);
  PlayerControllerScript::onRemovedLastUnitOfClass.Subscribe<&ChoosingPanelScript::RemoveUnitAbilitiesFromChoosing>(
      this);
  PlayerControllerScript::onArmyLevelUp.Subscribe<&ChoosingPanelScript::OnArmyLevelUp>(this);
  GameManager::onLevelUpKeyPressed.Subscribe<&ChoosingPanelScript::OnLevelUpKeyPressed>(this);
}

void ChoosingPanelScript::OnDisable() {
  if (Instance != this) return;
  SceneLoaderScript::onLoadLobbyScene.Unsubscribe<&ChoosingPanelScript::Hide>(this);
  PlayerControllerScript::onAddingNewUnit.Unsubscribe<&ChoosingPanelScript::AddJoiningClass>(this);
  PlayerControllerScript::onRemovedLastUnitOfClass.Unsubscribe<&ChoosingPanelScript::RemoveUnitAbilitiesFromChoosing>(
      this);
  PlayerControllerScript::onArmyLevelUp.Unsubscribe<&ChoosingPanelScript::OnArmyLevelUp>(this);
  GameManager::onLevelUpKeyPressed.Unsubscribe<&ChoosingPanelScript::OnLevelUpKeyPressed>(this);
}

void ChoosingPanelScript::OnDestroy() {
  // Only the owner clears the pointer; a destroyed duplicate leaves the live panel reachable.
  if (Instance == this) Instance = nullptr;
}

void ChoosingPanelScript::Update() {
  if (!IsOpen()) return;
  // The screen may have turned or been resized since the opening.
  LayOutCards();
  PickWithKeys();
}

// Closes at once, without the fade. The routines are stopped first, as a waiting OpenRoutine could
// otherwise turn the raycaster on again. Resetting the offers drops the taken counts and class
// abilities, so this is for leaving a level and not for closing after a pick.
void ChoosingPanelScript::Hide() {
  StopAnimations();
  if (Canvas* canvas = _canvas.get()) canvas->SetEnabled(false);
  if (GraphicRaycaster* raycaster = _raycaster.get()) raycaster->SetEnabled(false);
  _offers.Reset();
}

// Forwards to the squad's controller and returns null when there is none.
PlayerUnitScript* ChoosingPanelScript::AddNewUnit(WeaponType type, bool isFirstLevelUp, PlayerUnitScript* unit) {
  PlayerControllerScript* controller = PlayerControllerScript::Instance;
  return controller ? controller->AddNewUnit(type, isFirstLevelUp, unit) : nullptr;
}

void ChoosingPanelScript::AddJoiningClass(WeaponType type) {
  _offers.AddUnitAbility(type);
  _offers.AddWeaponTypeToUnitAbilityLevel(type);
}

void ChoosingPanelScript::OpenPanel(int levelValue) {
  GameManager* game = GameManager::Instance;
  // Once the level is won or lost the debriefing takes over: no choice, no pause.
  if (game && game->LevelIsEnd()) return;
  _playerArmyLevel = levelValue;
  // Without a GameManager the progression level counts as 1.
  _currentProgressionLevel = game ? game->GetCurrentProgressionLevel() : 1;
  // True only on progression level 1, with the hook set and answering that the panel has not been
  // opened yet. It is worked out before the event below, so a listener that records this opening
  // cannot change the answer.
  _hideThirdOption = _currentProgressionLevel == 1 && s_choosingPanelWasOpened && !s_choosingPanelWasOpened();
  onOpenedChoosingPanel.Invoke();
  GameSoundBank::Play(GameSoundKind::SquadLevelUp);
  if (game) game->SetPause(true, false);
  if (JoystickPanelScript* joystick = JoystickPanelScript::Instance) joystick->ClosePanel();
  // A CloseRoutine still waiting from the previous pick would otherwise switch off the canvas and
  // end the pause in the middle of this opening.
  StopAnimations();
  // Comes before the routine, which enables the canvas: by then the panel is transparent and the
  // cards have zero scale, so the last opening's contents do not flash up.
  PreparePanel();
  _openRoutine = StartRoutine(OpenRoutine());
}

void ChoosingPanelScript::PreparePanel() {
  // Arms the ability handlers again; they ignore further picks once this is set.
  _choiceWasMade = false;
  char title[48];
  const std::size_t prefix = std::strlen(kTitlePrefix);
  // The prefix is copied without its terminator and the number is written straight after it; the
  // view below ends where to_chars stopped. An int needs up to 11 characters, so the prefix may
  // have at most 37 of the 48.
  std::memcpy(title, kTitlePrefix, prefix);
  const auto written = std::to_chars(title + prefix, title + sizeof title, _playerArmyLevel);
  if (Text* text = _titleText.get())
    text->SetText(std::string_view(title, static_cast<std::size_t>(written.ptr - title)));
  if (Text* text = _descriptionText.get()) text->SetText(kDescription);
  if (Image* background = _panelBackground.get()) background->SetColor(kPanelBackgroundColor);
  if (CanvasGroup* group = _canvasGroup.get()) group->SetAlpha(0.0f);
  PrepareButtons();
  // Update skips a closed panel, so the first layout has to happen here.
  LayOutCards();
}

void ChoosingPanelScript::PrepareButtons() {
  GameManager* game = GameManager::Instance;
  // Each call makes a new draw, so it belongs to an opening and not to a redraw. OfferOn later
  // reads the same array.
  const AbilityOffers::Offers& offers = _offers.PrepareOffers();
  for (std::size_t b = 0; b < offers.size(); ++b) {
    ChoiceCard* card = _choiceButtons[b].get();
    if (!card) continue;
    const ChoiceOffer& offer = offers[b];
    switch (offer.kind) {
      case ChoiceOffer::Kind::Unit: {
        const UnitAbilityType ability = offer.unitAbility;
        // The ability is captured by value, because `offer` refers to an array that the next draw
        // overwrites.
        card->Show(offer, [this, ability] { GetUnitAbility(ability); });
        card->SetTitle(game ? std::string_view(game->GetUnitAbilityTitle(ability)) : std::string_view());
        card->SetDescription(game ? std::string_view(game->GetUnitAbilityDescription(ability)) : std::string_view());
        break;
      }
      case ChoiceOffer::Kind::Army: {
        const ArmyAbilityType ability = offer.armyAbility;
        card->Show(offer, [this, ability] { GetArmyAbility(ability); });
        card->SetTitle(game ? std::string_view(game->GetArmyAbilityTitle(ability)) : std::string_view());
        card->SetDescription(game ? std::string_view(game->GetArmyAbilityDescription(ability)) : std::string_view());
        break;
      }
      case ChoiceOffer::Kind::Heal:
        card->Show(offer, [this] { HealButton(); });
        card->SetTitle(kHealTitle);
        card->SetDescription(kHealDescription);
        break;
    }
    // The starting point for OpenRoutine's growth. A card which that routine passes over stays at
    // zero and so remains invisible.
    card->transform()->SetLocalScale(Vector3::zero());
  }
}

// Works in two steps: a card size from the screen's width, then one scale for the whole block.
// With the default look a screen 711 wide gives (711 - 16 - 20) / 3 = 225, halfway between 150 and
// 300, and so a height of 365. Below 486 the cards stay at the minimum width, above 936 at the
// maximum.
void ChoosingPanelScript::LayOutCards() {
  const RectTransform* rect = _rect.get();
  RectTransform* block = _cardsBlock.get();
  if (!rect || !block) return;
  const Vector2 screen = rect->rectSize();
  const float gap = _look.cardGap;
  const float width =
      std::clamp((screen.x - 2.0f * _look.sideMargin - 2.0f * gap) / 3.0f, _look.cardMinWidth, _look.cardMaxWidth);
  const float span = _look.cardMaxWidth - _look.cardMinWidth;
  // With equal minimum and maximum widths there is nothing to interpolate; the test avoids a
  // division by zero and gives cardHeight.
  const float height =
      Mathf::Lerp(_look.cardHeight, _look.wideCardHeight, span > 0.0f ? (width - _look.cardMinWidth) / span : 0.0f);
  const float y = _look.cardsOffsetY;
  // A wide screen leaves room to spare: the cards and their title grow as far as the height allows,
  // so that a landscape window reads as well as a portrait one.
  const float blockWidth = 3.0f * width + 2.0f * gap;
  // Top and bottom are distances from the block's origin, not from the cards' centre, because the
  // scale stretches the offset y as well. They differ since the title stands above the cards and y
  // shifts them.
  const float blockTop = y + height * 0.5f + kTitleAboveCards + _look.titleFontSize;
  const float blockBottom = height * 0.5f - y;
  const float room = screen.y * 0.5f - kVerticalMargin;
  // The tightest of width, top and bottom decides. At 1600 by 720 the ratios are 1584 / 920 =
  // 1.72, 340 / 257 = 1.32 and 340 / 195 = 1.74, so the scale is 1.32. The lower bound of 1 means
  // the cards are not shrunk when the room is short.
  const float scale =
      std::clamp(std::min({(screen.x - 2.0f * _look.sideMargin) / blockWidth, room / blockTop, room / blockBottom}),
                 1.0f, _look.maxCardsScale);
  block->SetSizeDelta({blockWidth, 0.0f});
  block->transform()->SetLocalScale({scale, scale, 1.0f});
  for (std::size_t b = 0; b < _choiceButtons.size(); ++b) {
    ChoiceCard* card = _choiceButtons[b].get();
    RectTransform* cardRect = card ? card->Rect() : nullptr;
    if (!cardRect) continue;
    cardRect->SetSizeDelta({width, height});
    // Subtracting 1 centres the row on the middle card: a width of 225 and a gap of 10 give -235,
    // 0 and 235.
    cardRect->SetAnchoredPosition({(static_cast<float>(b) - 1.0f) * (width + gap), y});
  }
  const float cardsTop = y + height * 0.5f;
  if (Text* text = _titleText.get()) text->rectTransform()->SetAnchoredPosition({0.0f, cardsTop + kTitleAboveCards});
  if (Text* text = _descriptionText.get())
    text->rectTransform()->SetAnchoredPosition({0.0f, cardsTop + kDescriptionAboveCards});
}

void ChoosingPanelScript::PickWithKeys() {
  // Keys obey the same moment as the pointer: nothing is taken before the last card has had its
  // delay, nor once closing has begun.
  if (!IsAcceptingInput()) return;
  for (int b = 0; b < _buttonsAmount; ++b) {
    if (!Input::GetKeyDown(kPickKeys[b]) || !IsButtonShown(b)) continue;
    ChoiceCard* card = Card(b);
    Button* button = card ? card->GetButton() : nullptr;
    // Goes through the click event, so a key runs exactly the handler that Show installed.
    if (button && button->IsInteractable()) button->onClick.Invoke();
    // One pick per frame: if 1 and 2 go down together, the left card is taken. A key for a card
    // that is not shown does not reach this line, and the search goes on.
    return;
  }
}

void ChoosingPanelScript::GetUnitAbility(UnitAbilityType ability) {
  if (_choiceWasMade) return;
  // Set before anything is applied, so a second call in the same opening can neither activate an
  // ability twice nor raise the class's count twice.
  _choiceWasMade = true;
  GameManager* game = GameManager::Instance;
  if (game) game->ActivateUnitAbility(ability);
  _offers.TakeUnitAbility(ability);
  // ClosePanel uses the title before it returns and does not hand it to the routine, so the view
  // has to last only for this call.
  ClosePanel(game ? std::string_view(game->GetUnitAbilityTitle(ability)) : std::string_view());
}

void ChoosingPanelScript::GetArmyAbility(ArmyAbilityType ability) {
  if (_choiceWasMade) return;
  _choiceWasMade = true;
  GameManager* game = GameManager::Instance;
  if (game) game->ActivateArmyAbility(ability);
  // Unlike a class ability, this one may be offered again until it is past its last level.
  _offers.TakeArmyAbility(ability);
  ClosePanel(game ? std::string_view(game->GetArmyAbilityTitle(ability)) : std::string_view());
}

// Heals the squad and leaves the pools as they are, so the heal uses up no ability; it is reported
// with an empty title.
void ChoosingPanelScript::HealButton() {
  if (PlayerControllerScript* squad = PlayerControllerScript::Instance) squad->HealingOfArmy(kHealPercentage);
  ClosePanel({});
}

void ChoosingPanelScript::ClosePanel(std::string_view abilityTitle) {
  GameSoundBank::Play(GameSoundKind::CardPick);
  if (EventReporter* reporter = EventReporter::Instance)
    reporter->SendEventWithSquadLevelUp(GameConstValues::EventParameter_SquadLevelUp, _playerArmyLevel, abilityTitle);
  // A pick cuts off whatever is left of the opening, so that only the closing routine goes on to
  // drive the fade and the raycaster.
  StopAnimations();
  _closeRoutine = StartRoutine(CloseRoutine());
}

// Leaves the canvas, the raycaster and the pause alone; callers set those themselves or start a
// routine that does.
void ChoosingPanelScript::StopAnimations() {
  StopRoutine(_openRoutine);
  StopRoutine(_closeRoutine);
  _fadeTween.Kill();
  for (Tween& tween : _scaleTweens) tween.Kill();
}

// Waits once before the first card and once after each one shown: four delays with three cards,
// three with two. The game is paused meanwhile, hence SetUpdate(true) on the tweens.
Routine ChoosingPanelScript::OpenRoutine() {
  if (Canvas* canvas = _canvas.get()) canvas->SetEnabled(true);
  _fadeTween = UiTweens::DoFade(_canvasGroup.get(), 1.0f, kFadeDuration).SetUpdate(true);
  co_await _waitTimeFor_PanelAnimationDelay;
  for (int b = 0; b < _buttonsAmount; ++b) {
    if (!IsButtonShown(b)) continue;
    if (ChoiceCard* card = Card(b))
      _scaleTweens[static_cast<std::size_t>(b)] =
          Tweens::DoScale(card->transform(), 1.0f, kScaleDuration).SetUpdate(true);
    co_await _waitTimeFor_PanelAnimationDelay;
  }
  // Last on purpose: a click meant for the game just before the level-up cannot pick a card that
  // is still growing.
  if (GraphicRaycaster* raycaster = _raycaster.get()) raycaster->SetEnabled(true);
}

Routine ChoosingPanelScript::CloseRoutine() {
  // Input stops first, while the cards are still visible during the fade.
  if (GraphicRaycaster* raycaster = _raycaster.get()) raycaster->SetEnabled(false);
  _fadeTween = UiTweens::DoFade(_canvasGroup.get(), 0.0f, kFadeDuration).SetUpdate(true);
  co_await _waitTimeFor_PanelAnimationDelay;
  if (Canvas* canvas = _canvas.get()) canvas->SetEnabled(false);
  if (JoystickPanelScript* joystick = JoystickPanelScript::Instance) joystick->OpenPanel();
  // The pause lasts until the canvas is off, and listeners of the closing event find the game
  // already resumed.
  if (GameManager* game = GameManager::Instance) game->SetPause(false, false);
  onClosedChoosingPanel.Invoke();
}

// True from the start of OpenRoutine until CloseRoutine's delay has passed, so the fades count as
// open too.
bool ChoosingPanelScript::IsOpen() const {
  const Canvas* canvas = _canvas.get();
  return canvas && canvas->enabled();
}

bool ChoosingPanelScript::IsAcceptingInput() const {
  const GraphicRaycaster* raycaster = _raycaster.get();
  return IsOpen() && raycaster && raycaster->enabled();
}

// Out-of-range buttons are clamped, -1 to 0 and 7 to 2, because a reference has to be returned.
// Its contents change with the next draw.
const ChoiceOffer& ChoosingPanelScript::OfferOn(int button) const {
  const int b = std::clamp(button, 0, _buttonsAmount - 1);
  return _offers.CurrentOffers()[static_cast<std::size_t>(b)];
}

// An empty rectangle stands for a closed panel, a missing card or a button out of range.
UiRect ChoosingPanelScript::ButtonScreenRect(int button) const {
  const ChoiceCard* card = Card(button);
  const RectTransform* rect = card ? card->Rect() : nullptr;
  return rect && IsOpen() ? rect->screenRect() : UiRect{};
}

// Out of range gives null, unlike OfferOn, so callers test the result.
ChoiceCard* ChoosingPanelScript::Card(int button) const {
  return button >= 0 && button < _buttonsAmount ? _choiceButtons[static_cast<std::size_t>(button)].get() : nullptr;
}
