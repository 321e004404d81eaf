#include "platform/render/SpriteAtlas.h"

#include "platform/math/Mathf.h"
#include "platform/render/SpriteShapes.h"

void SpriteAtlas::Build() {
  constexpr int first = static_cast<int>(UiSprite::Skull);
  constexpr int count = static_cast<int>(UiSprite::Count) - first;
  constexpr int rows = (count + kColumns - 1) / kColumns;
  _width = kColumns * kCellSize;
  _height = rows * kCellSize;
  _pixels.assign(static_cast<std::size_t>(_width * _height), 0);
  constexpr float inner = static_cast<float>(kCellSize - 2 * kPadding);
  for (int i = 0; i < count; ++i) {
    const auto sprite = static_cast<UiSprite>(first + i);
    const int cx = (i % kColumns) * kCellSize, cy = (i / kColumns) * kCellSize;
    _cells[static_cast<std::size_t>(first + i)] = {static_cast<float>(cx + kPadding),
                                                   static_cast<float>(cy + kPadding), inner};
    for (int y = 0; y < kCellSize; ++y)
      for (int x = 0; x < kCellSize; ++x) {
        const Vector2 p{(static_cast<float>(x - kPadding) + 0.5f) / inner * 2.0f - 1.0f,
                        (static_cast<float>(y - kPadding) + 0.5f) / inner * 2.0f - 1.0f};
        const float d = SpriteShapes::Distance(sprite, p);
        const float v = Mathf::Clamp01(0.5f - d / (2.0f * kSpread));
        _pixels[static_cast<std::size_t>((cy + y) * _width + cx + x)] = static_cast<uint8_t>(v * 255.0f + 0.5f);
      }
  }
}
