#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ui/UiDrawList.h"

// The registered icon sprites (SpriteIcons) rasterised once into one single-channel image of signed
// distances, so that they stay crisp at any size: a texel of 0.5 lies on the edge, more is inside.
// Row 0 is the bottom.
class SpriteAtlas {
 public:
  static constexpr int kCellSize = 128;  // pixels per icon, padding included
  static constexpr int kPadding = 8;     // pixels around the -1..1 square
  static constexpr int kColumns = 8;
  static constexpr float kSpread = 0.25f;  // distance (in -1..1 units) that spans 0..1 of a texel

  // Where the -1..1 square of a sprite lies, in pixels.
  struct Cell {
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
  };

  void Build();

  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<uint8_t>& pixels() const { return _pixels; }
  // Registered icons only; other sprites get an empty cell.
  Cell cell(UiSprite sprite) const { return _cells[static_cast<std::size_t>(sprite)]; }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<uint8_t> _pixels;
  std::array<Cell, 256> _cells{};  // by sprite value
};
