#pragma once

#include <array>

#include "core/SharedTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

class TemplateReader;

// The designer-set fields of a health bar (assets/templates/Canvases/UnitCanvas_*.json). The
// bar's sprites are procedural: a frame colour per tier for squad bars, one for zombie bars.
struct UnitsCanvasData {
  static constexpr int kTierCount = 5;

  UnitType _unitType = UnitType::Player;
  std::array<Color, kTierCount> _playerUnitHealthBarSprites{
      Color{0.10f, 0.10f, 0.12f, 0.85f}, Color{0.15f, 0.35f, 0.75f, 0.9f}, Color{0.45f, 0.2f, 0.7f, 0.9f},
      Color{0.85f, 0.55f, 0.1f, 0.9f}, Color{0.8f, 0.15f, 0.15f, 0.9f}};
  Color _enemyUnitHealthBarSprites{0.1f, 0.05f, 0.05f, 0.85f};
  Color _playerUnitFillAmountColor{0.3f, 0.85f, 0.3f, 1.0f};
  Color _enemyUnitFillAmountColor{0.9f, 0.2f, 0.15f, 1.0f};
  Color _magazineFillColor{0.95f, 0.85f, 0.3f, 1.0f};
  Color _healthTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  Vector2 _barSize{120.0f, 16.0f};  // reference pixels
  float _magazineBarHeight = 6.0f;  // reference pixels
  float _fontSize = 14.0f;          // reference pixels
  float _playerBarScale = 0.01f;    // world units per reference pixel of a squad bar
  float _enemyBarScale = 0.002f;    // the zombie bar's scale, as set at attachment
  float _attachHeight = 2.5f;       // height a bar is placed at when attached

  static UnitsCanvasData Read(const TemplateReader& data);
};
