#pragma once

#include <string>

#include "core/SharedTypes.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"
#include "services/PooledCanvas.h"
#include "squad/UnitsCanvasData.h"

class Camera;
class Canvas;
class GameObject;
class Image;
class TemplateReader;
class Text;
class Transform;

// The health bar floating above a squad unit or an elite zombie: a world-space canvas with a
// health fill, for squad bars a health number and a magazine fill that also shows reloading.
// Pooled per UnitType: a bar is claimed by SetCanvasAroundUnit and freed only by DisableCanvas.
class UnitsCanvasScript : public Behaviour, public PooledCanvas {
 public:
  UnitsCanvasScript() = default;
  explicit UnitsCanvasScript(const UnitsCanvasData& data) : _data(data) {}

  // Builds an inactive bar object of the template's kind.
  static UnitsCanvasScript* Build(const UnitsCanvasData& data);
  // The template kind "UnitCanvas".
  static GameObject* BuildTemplate(const TemplateReader& data);
  static void CheckTemplate(const TemplateReader& data);

  void SetCanvasAroundUnit(Transform* unit, UnitType unitType, float initialHealthValue, int tier);
  void ChangePlayerHealthBarImage(int tier);
  // Health fill 1 - received / initial; a shown number becomes initial - received.
  void UpdateCanvas(float initialHealthValue, float receivedDamageValue);
  // The same fill, and the number is set in every case.
  void GetDamage(float initialHealthValue, float receivedDamageValue);
  // Magazine fill: the share of rounds left.
  void WasShot(int initialMagazineSize, int currentMagazineValue);
  // Magazine fill 0, then up to 1 linearly over `duration` seconds of game time.
  void WeaponReloading(float duration);
  void HideCanvas();
  void ShowCanvas();
  void SetPosition(Vector3 position);

  bool IsHidden() const { return _isHidden; }
  bool IsHasTarget() const { return _isHasTarget; }
  float HealthFill() const;
  float MagazineFill() const;
  const std::string& HealthText() const;
  bool IsHealthTextShown() const;
  int SpriteIndex() const { return _spriteIndex; }
  const UnitsCanvasData& Data() const { return _data; }

  // PooledCanvas.
  bool IsIdleInPool() const override { return !_isHasTarget; }
  void ParkNewInPool() override;
  void DisableCanvas() override;

 private:
  void SetHealthFill(float fill);
  void SetHealthNumber(float value);
  void ApplyFrameColor();

  UnitsCanvasData _data;
  Ref<Canvas> _canvasComponent;
  Ref<Camera> _mainCamera;
  Ref<Image> _frameImage;
  Ref<Image> _healthBarInsideImage;
  Ref<Image> _magazineBackImage;
  Ref<Image> _magazineInsideImage;
  Ref<Text> _healthValueText;
  UnitType _shownType = UnitType::Player;
  int _spriteIndex = 0;
  bool _isHidden = true;
  bool _isHasTarget = false;
  Tween _reloadTween;
};
