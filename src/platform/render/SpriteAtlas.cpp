/*
 * Rasterises each icon that has a shape function into a grid of one-byte cells, storing distance
 * to the outline rather than plain coverage, so that shaders can draw sharp edges at many sizes.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/render/SpriteIcons.h"

void SpriteAtlas::Build() {
  _cells.fill(Cell{});
  int count = 0;
  for (int i = 0; i < SpriteIcons::kMaxIcons; ++i) count += SpriteIcons::ShapeOf(SpriteIcons::Icon(i)) ? 1 : 0;
  // Rounds up to whole rows, with at least one so the image is never empty.
  const int rows = std::max((count + kColumns - 1) / kColumns, 1);
  _width = kColumns * kCellSize;
  _height = rows * kCellSize;
  _pixels.assign(static_cast<std::size_t>(_width * _height), 0);
  constexpr float inner = static_cast<float>(kCellSize - 2 * kPadding);
  for (int i = 0, placed = 0; i < SpriteIcons::kMaxIcons; ++i) {
    const UiSprite sprite = SpriteIcons::Icon(i);
    const SpriteIcons::Shape shape = SpriteIcons::ShapeOf(sprite);
    if (!shape) continue;
    const int cx = (placed % kColumns) * kCellSize, cy = (placed / kColumns) * kCellSize;
    ++placed;
    _cells[static_cast<std::size_t>(sprite)] = {static_cast<float>(cx + kPadding), static_cast<float>(cy + kPadding),
                                                inner};
    for (int y = 0; y < kCellSize; ++y)
      for (int x = 0; x < kCellSize; ++x) {
        // Samples at pixel centres; the area inside the padding spans -1 to 1, and the padding
        // lies beyond it.
        const Vector2 p{(static_cast<float>(x - kPadding) + 0.5f) / inner * 2.0f - 1.0f,
                        (static_cast<float>(y - kPadding) + 0.5f) / inner * 2.0f - 1.0f};
        // The outline, distance 0, is stored as 128; kSpread inside gives 255 and kSpread outside
        // 0.
        const float v = Mathf::Clamp01(0.5f - shape(p) / (2.0f * kSpread));
        _pixels[static_cast<std::size_t>((cy + y) * _width + cx + x)] = static_cast<uint8_t>(v * 255.0f + 0.5f);
      }
  }
}
