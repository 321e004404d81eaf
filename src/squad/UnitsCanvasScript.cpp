/*
 * Builds a world-space health bar and keeps its fills, number and frame colour in step with the
 * unit it is shown for. Build makes the object tree once; SetCanvasAroundUnit then claims the bar
 * and resets its look, damage and shot calls move the fills, and DisableCanvas gives it back.
 * Being hidden and being free are separate states: HideCanvas keeps the claim, and the pool looks
 * at _isHasTarget alone. The widgets are held as Refs and checked before use, so a call on a
 * missing one does nothing or reads as empty.
 */
#include "squad/UnitsCanvasScript.h"

#include <charconv>

#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Easing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace {

// Stretches the child between its anchors and shrinks it by the inset on both sides, hence the
// factor -2. A negative inset makes the child larger than its anchor area.
RectTransform* Child(const char* name, RectTransform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 inset) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetSizeDelta({-2.0f * inset.x, -2.0f * inset.y});
  return rect;
}

Image* FilledImage(RectTransform* rect, Color color) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  image->SetFillMethod(UiFillMethod::Horizontal);
  image->SetFillOrigin(0);
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

// The script component copies the data, so the caller's object may go away afterwards. The frame
// gets no colour here; that waits for SetCanvasAroundUnit, which knows the unit type and tier.
UnitsCanvasScript* UnitsCanvasScript::Build(const UnitsCanvasData& data) {
  GameObject* root = GameObject::Create("UnitCanvas", false);
  auto* rect = root->AddComponent<RectTransform>();
  rect->SetSizeDelta(data._barSize);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
  auto* script = root->AddComponent<UnitsCanvasScript>(data);
  script->_canvasComponent = canvas;

  const float magazine = data._unitType == UnitType::Player ? data._magazineBarHeight : 0.0f;
  // Share of the bar's height given to the magazine row at the bottom. With the defaults 6 / 16 =
  // 0.375, so the health area is 10 high and its fill, after the 2.5 inset on each side, 5.
  // Without a magazine the split is 0 and health takes the full height.
  const float split = magazine / data._barSize.y;
  auto* frame = root->AddComponent<Image>();
  frame->SetSprite(UiSprite::RoundedRect);
  frame->SetRaycastTarget(false);
  script->_frameImage = frame;

  RectTransform* health = Child("Health", rect, {0.0f, split}, {1.0f, 1.0f}, {3.0f, 2.5f});
  script->_healthBarInsideImage = FilledImage(health, data._playerUnitFillAmountColor);
  RectTransform* magazineBack = Child("MagazineBack", rect, {0.0f, 0.0f}, {1.0f, split}, {3.0f, 1.5f});
  auto* back = magazineBack->gameObject()->AddComponent<Image>();
  back->SetColor(Color{0.0f, 0.0f, 0.0f, 0.45f});
  back->SetRaycastTarget(false);
  script->_magazineBackImage = back;
  RectTransform* magazineFill = Child("Magazine", magazineBack, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
  script->_magazineInsideImage = FilledImage(magazineFill, data._magazineFillColor);

  // The negative inset adds 8 to the height, since the health strip is lower than the default font
  // size.
  RectTransform* number = Child("HealthNumber", health, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -4.0f});
  auto* text = number->gameObject()->AddComponent<Text>();
  text->SetFontSize(data._fontSize);
  text->SetBold(true);
  text->SetColor(data._healthTextColor);
  text->SetOutlineColor(Color{0.0f, 0.0f, 0.0f, 0.8f});
  script->_healthValueText = text;
  // The fill is a child of this background, so switching off the one object removes the whole row.
  if (magazine <= 0.0f) magazineBack->gameObject()->SetActive(false);
  return script;
}

GameObject* UnitsCanvasScript::BuildTemplate(const TemplateReader& data) {
  return Build(UnitsCanvasData::Read(data))->gameObject();
}

// Reads the template only for the problems the reader reports; the result is dropped and no object
// is built.
void UnitsCanvasScript::CheckTemplate(const TemplateReader& data) { UnitsCanvasData::Read(data); }

// Claims the bar for a unit. Only Enemy takes the zombie look; other types get the squad look with
// number, full magazine and tier frame. The look follows the argument, not the template's
// unitType. The height is the fixed _attachHeight, whatever the unit's own height, and without a
// unit the bar keeps its x and z. Activation comes last, so the bar appears fully set up.
void UnitsCanvasScript::SetCanvasAroundUnit(Transform* unit, UnitType unitType, float initialHealthValue, int tier) {
  _isHidden = false;
  _isHasTarget = true;
  _shownType = unitType;
  if (!_mainCamera) _mainCamera = Camera::main();
  Canvas* canvas = _canvasComponent.get();
  if (canvas) {
    canvas->SetWorldCamera(_mainCamera.get());
    canvas->SetEnabled(true);
  }
  if (unitType == UnitType::Enemy) {
    if (Image* fill = _healthBarInsideImage.get()) fill->SetColor(_data._enemyUnitFillAmountColor);
    transform()->SetLocalScale(Vector3::one() * _data._enemyBarScale);
    if (Text* number = _healthValueText.get()) number->gameObject()->SetActive(false);
    _spriteIndex = 0;
  } else {
    if (Image* magazine = _magazineInsideImage.get()) magazine->SetFillAmount(1.0f);
    if (Image* fill = _healthBarInsideImage.get()) fill->SetColor(_data._playerUnitFillAmountColor);
    transform()->SetLocalScale(Vector3::one() * _data._playerBarScale);
    if (Text* number = _healthValueText.get()) number->gameObject()->SetActive(true);
    SetHealthNumber(initialHealthValue);
    ChangePlayerHealthBarImage(tier);
  }
  ApplyFrameColor();
  const Vector3 at = unit ? unit->position() : transform()->position();
  transform()->SetPosition({at.x, _data._attachHeight, at.z});
  SetHealthFill(1.0f);
  gameObject()->SetActive(true);
}

// Tiers count from 1 and are clamped to the colour array: tier 0 gives index 0, tier 3 index 2,
// tier 9 index 4. A zombie bar stores the index but keeps its own frame colour.
void UnitsCanvasScript::ChangePlayerHealthBarImage(int tier) {
  const int index = tier - 1;
  _spriteIndex = index < 0 ? 0 : (index >= UnitsCanvasData::kTierCount ? UnitsCanvasData::kTierCount - 1 : index);
  ApplyFrameColor();
}

void UnitsCanvasScript::ApplyFrameColor() {
  Image* frame = _frameImage.get();
  if (!frame) return;
  frame->SetColor(_shownType == UnitType::Enemy
                      ? _data._enemyUnitHealthBarSprites
                      : _data._playerUnitHealthBarSprites[static_cast<std::size_t>(_spriteIndex)]);
}

void UnitsCanvasScript::SetHealthFill(float fill) {
  if (Image* image = _healthBarInsideImage.get()) image->SetFillAmount(fill);
}

void UnitsCanvasScript::SetHealthNumber(float value) {
  Text* number = _healthValueText.get();
  if (!number) return;
  char buffer[32];
  // to_chars writes no terminating null, so the text's length comes from the end pointer. It gives
  // the shortest form: 150.0f becomes "150", 87.5f "87.5".
  const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
  number->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void UnitsCanvasScript::UpdateCanvas(float initialHealthValue, float receivedDamageValue) {
  // With 200 initial and 50 received the fill is 0.75 and a shown number 150. An initial value of
  // 0 gives an empty bar instead of a division by zero.
  SetHealthFill(initialHealthValue > 0.0f ? 1.0f - receivedDamageValue / initialHealthValue : 0.0f);
  if (IsHealthTextShown()) SetHealthNumber(initialHealthValue - receivedDamageValue);
}

void UnitsCanvasScript::GetDamage(float initialHealthValue, float receivedDamageValue) {
  SetHealthFill(initialHealthValue > 0.0f ? 1.0f - receivedDamageValue / initialHealthValue : 0.0f);
  SetHealthNumber(initialHealthValue - receivedDamageValue);
}

void UnitsCanvasScript::WasShot(int initialMagazineSize, int currentMagazineValue) {
  Image* magazine = _magazineInsideImage.get();
  if (!magazine) return;
  // A refill still running would overwrite the fill set below on its next step. With 4 of 6 rounds
  // left that fill is 1 - 2/6, about 0.67.
  _reloadTween.Kill();
  const float size = static_cast<float>(initialMagazineSize);
  magazine->SetFillAmount(size > 0.0f ? 1.0f - (size - static_cast<float>(currentMagazineValue)) / size : 0.0f);
}

void UnitsCanvasScript::WeaponReloading(float duration) {
  Image* magazine = _magazineInsideImage.get();
  if (!magazine) return;
  // Ends an earlier refill first, so two tweens never drive the same fill; a repeated call starts
  // again from empty.
  _reloadTween.Kill();
  magazine->SetFillAmount(0.0f);
  _reloadTween = UiTweens::DoFillAmount(magazine, 1.0f, duration).SetEase(Ease::Linear);
}

// Switches off only the canvas. The claim stays, and so does a running refill, so ShowCanvas
// brings back its current progress.
void UnitsCanvasScript::HideCanvas() {
  if (Canvas* canvas = _canvasComponent.get()) canvas->SetEnabled(false);
  _isHidden = true;
}

void UnitsCanvasScript::ShowCanvas() {
  if (Canvas* canvas = _canvasComponent.get()) canvas->SetEnabled(true);
  _isHidden = false;
}

void UnitsCanvasScript::SetPosition(Vector3 position) { transform()->SetPosition(position); }

void UnitsCanvasScript::ParkNewInPool() { DisableCanvas(); }

// Releases the bar to the pool. The refill is killed here because SetCanvasAroundUnit does not do
// it, and a leftover one would drive the magazine of the next unit.
void UnitsCanvasScript::DisableCanvas() {
  _reloadTween.Kill();
  if (Canvas* canvas = _canvasComponent.get()) canvas->SetEnabled(false);
  _isHidden = true;
  _isHasTarget = false;
}

float UnitsCanvasScript::HealthFill() const {
  const Image* image = _healthBarInsideImage.get();
  return image ? image->fillAmount() : 0.0f;
}

float UnitsCanvasScript::MagazineFill() const {
  const Image* image = _magazineInsideImage.get();
  return image ? image->fillAmount() : 0.0f;
}

// The static empty string gives the returned reference something that outlives the call when there
// is no text widget.
const std::string& UnitsCanvasScript::HealthText() const {
  static const std::string kNone;
  const Text* number = _healthValueText.get();
  return number ? number->text() : kNone;
}

bool UnitsCanvasScript::IsHealthTextShown() const {
  const Text* number = _healthValueText.get();
  return number && number->gameObject()->activeSelf();
}
