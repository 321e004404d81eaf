/*
 * Draws the game's icons into a sprite atlas and checks the pixels of each one. An icon must fill
 * a reasonable share of its cell, keep the checked edge rows empty and differ clearly from the
 * icons before it. The icons are registered before the atlas is built, and each cell is reduced to
 * a list of inside and outside flags, on which all the pixel checks work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteIcons.h"
#include "platform/render/SpriteShapes.h"
#include "services/GameIcons.h"

namespace {

// Which texels of an icon's -1..1 square lie inside its shape.
std::vector<bool> Coverage(const SpriteAtlas& atlas, UiSprite sprite) {
  // The cell is read row by row, so the texel at column x and row y of the icon ends up at index y
  // * size + x. A value above 127, the upper half of a byte's range, counts as inside.
  const SpriteAtlas::Cell cell = atlas.cell(sprite);
  const int x0 = static_cast<int>(cell.x), y0 = static_cast<int>(cell.y), size = static_cast<int>(cell.size);
  std::vector<bool> inside;
  for (int y = y0; y < y0 + size; ++y)
    for (int x = x0; x < x0 + size; ++x)
      inside.push_back(atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)] > 127);
  return inside;
}

TEST(GameIcons, EveryIconIsASolidShapeOfItsOwn) {
  GameIcons::Register();
  SpriteAtlas atlas;
  atlas.Build();
  std::vector<std::vector<bool>> shapes;
  for (int i = 0; i < GameIcons::kCount; ++i) {
    const UiSprite sprite = SpriteIcons::Icon(i);
    SCOPED_TRACE(i);
    ASSERT_TRUE(SpriteShapes::IsIcon(sprite));
    ASSERT_NE(SpriteIcons::ShapeOf(sprite), nullptr);
    const std::vector<bool> inside = Coverage(atlas, sprite);
    const auto filled = static_cast<float>(std::count(inside.begin(), inside.end(), true));
    const float share = filled / static_cast<float>(inside.size());
    // In a cell of 64 by 64 texels, for example, between 328 and 3276 of the 4096 would have to be
    // filled.
    EXPECT_GT(share, 0.08f) << "next to nothing drawn";
    EXPECT_LT(share, 0.8f) << "close to a plain square";
    // The edge of the square stays clear, so that neighbouring icons never bleed in.
    const int size = static_cast<int>(atlas.cell(sprite).size);
    // One pass covers both the top row, at index k, and the bottom row, which starts at (size - 1)
    // * size.
    for (int k = 0; k < size; ++k) {
      EXPECT_FALSE(inside[static_cast<std::size_t>(k)]);
      EXPECT_FALSE(inside[static_cast<std::size_t>((size - 1) * size + k)]);
    }
    // Comparing with the earlier shapes only is enough to meet each pair once. More than a
    // fiftieth of the texels must differ, which is over 81 in a cell of 64 by 64.
    for (const auto& other : shapes) {
      int differing = 0;
      for (std::size_t p = 0; p < inside.size(); ++p) differing += inside[p] != other[p] ? 1 : 0;
      EXPECT_GT(differing, static_cast<int>(inside.size() / 50)) << "two icons look the same";
    }
    shapes.push_back(inside);
  }
}

}  // namespace
