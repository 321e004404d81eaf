/*
 * Plays the life of one floating text: ShowSplashText sets its look and place and starts the
 * growth, whose end calls ScaleDown, and the end of the fade deactivates the object. The object is
 * reused, so each showing must reset whatever the last one left behind.
 */
#include "services/SplashTextScript.h"

#include "platform/core/Random.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

void SplashTextScript::Awake() {
  _canvas = gameObject()->GetComponentInChildren<Canvas>(true);
  _text = gameObject()->GetComponentInChildren<Text>(true);
}

void SplashTextScript::SetOrderInLayer(int order) {
  _orderInLayer = order;
  if (Canvas* canvas = _canvas.get()) canvas->SetSortingOrder(order);
}

std::string_view SplashTextScript::CurrentText() const {
  Text* text = _text.get();
  return text ? std::string_view(text->text()) : std::string_view();
}

Color SplashTextScript::CurrentColor() const {
  Text* text = _text.get();
  return text ? text->color() : Color::clear();
}

void SplashTextScript::ShowSplashText(std::string_view textValue, Transform* target, UnitType unitType,
                                      bool isCriticalHit) {
  if (!target) return;
  Text* text = _text.get();
  // An earlier showing may still be running, and the end of its fade would switch off the new
  // text.
  _scaleTween.Kill();
  _rotateTween.Kill();
  _fadeTween.Kill();

  if (text) text->SetText(textValue);
  // Used as a duration, so larger is slower. It is reset here because an abandoned transport
  // raises it to 1.2.
  _animationSpeed = 0.4f;
  transform()->SetLocalScale(Vector3::one() * 0.5f);

  Color color;
  float height;
  // A critical hit outranks the unit type, so a transport's height and timing do not apply to it.
  if (isCriticalHit) {
    maxScale = _data._criticalHitTextScale;
    color = _data._criticalHitTextColor;
    height = 3.0f;
  } else {
    maxScale = _data._hitTextScale;
    switch (unitType) {
      case UnitType::Transport_Abandoned:
        color = _data._playerTextColor;
        _animationSpeed = 1.2f;
        height = 4.0f;
        break;
      case UnitType::Transport:
        color = _data._playerTextColor;
        height = 4.0f;
        break;
      case UnitType::Player:
        color = _data._playerTextColor;
        height = 2.5f;
        break;
      default:
        color = _data._enemyTextColor;
        height = 2.5f;
        break;
    }
  }
  // Also brings back the alpha that the last fade took to zero.
  if (text) text->SetColor(color);

  // The position is read once, so the text does not follow a moving target.
  const Vector3 at = target->position();
  const float offsetX = Random::Range(-0.4f, 0.4f);
  transform()->SetPosition({at.x + offsetX, at.y + height, at.z + 0.38f});
  transform()->SetEulerAngles({40.0f, 0.0f, Random::Range(-15.0f, 15.0f)});

  gameObject()->SetActive(true);
  _scaleTween = Tweens::DoScale(transform(), maxScale, _animationSpeed).SetEase(Ease::OutCubic).OnComplete([this] {
    ScaleDown();
  });
  _rotateTween = Tweens::DoRotate(transform(), {40.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
}

void SplashTextScript::ScaleDown() {
  _scaleTween = Tweens::DoScale(transform(), 0.2f, 0.4f).SetEase(Ease::InQuad);
  Text* text = _text.get();
  // Without a text there is no fade whose end could deactivate the object.
  if (!text) {
    gameObject()->SetActive(false);
    return;
  }
  // Growth and fade both last _animationSpeed: 0.8 s in all normally, 2.4 s for an abandoned
  // transport.
  _fadeTween = UiTweens::DoFade(text, 0.0f, _animationSpeed).OnComplete([this] { gameObject()->SetActive(false); });
}
