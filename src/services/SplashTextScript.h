#pragma once

#include <string_view>

#include "core/SharedTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

class Canvas;
class Text;
class Transform;

// The designer-set fields of the floating text (assets/templates/SplashTexts/SplashText.json).
struct SplashTextData {
  Vector3 _hitTextScale{0.75f, 0.75f, 0.75f};
  Vector3 _criticalHitTextScale{1.0f, 1.0f, 1.0f};
  Color _playerTextColor{1.0f, 0.25f, 0.2f, 1.0f};
  Color _enemyTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color _criticalHitTextColor{1.0f, 0.85f, 0.1f, 1.0f};
  float _fontSize = 36.0f;    // reference pixels of the world canvas
  float _pixelScale = 0.02f;  // world units per reference pixel
};

// A pooled floating number over a unit, a zombie or a vehicle: it pops up, tilts upright, then
// shrinks and fades, and returns to its pool when the fade ends.
class SplashTextScript : public Behaviour {
 public:
  SplashTextScript() = default;
  explicit SplashTextScript(const SplashTextData& data) : _data(data) {}

  void Awake() override;

  void ShowSplashText(std::string_view textValue, Transform* target, UnitType unitType, bool isCriticalHit);
  // Newer texts draw over older ones.
  void SetOrderInLayer(int order);

  std::string_view CurrentText() const;
  Color CurrentColor() const;
  Vector3 MaxScale() const { return maxScale; }
  float AnimationSpeed() const { return _animationSpeed; }
  int OrderInLayer() const { return _orderInLayer; }
  const SplashTextData& Data() const { return _data; }

 private:
  void ScaleDown();

  SplashTextData _data;
  Ref<Canvas> _canvas;
  Ref<Text> _text;
  Vector3 maxScale{0.75f, 0.75f, 0.75f};
  float _animationSpeed = 0.4f;
  int _orderInLayer = 0;
  Tween _scaleTween;
  Tween _rotateTween;
  Tween _fadeTween;
};
