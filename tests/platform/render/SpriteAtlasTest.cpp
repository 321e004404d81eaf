/*
 * Registers two shapes as icons, builds an atlas and checks the texels that come out. Coverage
 * turns an icon's cell into a grid of inside and outside flags, from which the test measures the
 * filled share and probes single texels. The icon registry is static and shared, so the shapes are
 * registered before Build rasterises them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteIcons.h"
#include "platform/render/SpriteShapes.h"

namespace {

// Which texels of an icon's -1..1 square lie inside its shape.
std::vector<bool> Coverage(const SpriteAtlas& atlas, UiSprite sprite) {
  const SpriteAtlas::Cell cell = atlas.cell(sprite);
  const int x0 = static_cast<int>(cell.x), y0 = static_cast<int>(cell.y), size = static_cast<int>(cell.size);
  std::vector<bool> inside;
  for (int y = y0; y < y0 + size; ++y)
    for (int x = x0; x < x0 + size; ++x)
      inside.push_back(atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)] > 127);
  return inside;
}

float Disc(Vector2 p) { return SpriteShapes::Circle(p, {0, 0}, 0.5f); }
float LeftHalf(Vector2 p) { return SpriteShapes::BoxSpan(p, -0.9f, 0.0f, -0.9f, 0.9f); }

// The atlas holds a cell for each registered icon, rasterised from its shape, wherever its number
// lies; unregistered icon ids and the basic sprites have none.
TEST(SpriteAtlas, RasterisesEachRegisteredIconIntoACellOfItsOwn) {
  // The registry outlives a single test, so it is emptied here and again at the end to keep icons
  // from leaking between tests.
  SpriteIcons::Clear();
  ASSERT_TRUE(SpriteIcons::Register(SpriteIcons::Icon(3), Disc));
  ASSERT_TRUE(SpriteIcons::Register(SpriteIcons::Icon(SpriteIcons::kMaxIcons - 1), LeftHalf));
  EXPECT_FALSE(SpriteIcons::Register(UiSprite::Circle, Disc)) << "a basic sprite is no icon";
  EXPECT_FALSE(SpriteIcons::Register(SpriteIcons::Icon(SpriteIcons::kMaxIcons), Disc)) << "past the last icon";
  SpriteAtlas atlas;
  atlas.Build();

  const std::vector<bool> disc = Coverage(atlas, SpriteIcons::Icon(3));
  const std::vector<bool> half = Coverage(atlas, SpriteIcons::Icon(SpriteIcons::kMaxIcons - 1));
  // An empty grid would make share divide by zero, and equal sizes let the cell size of Icon(3)
  // index half below.
  ASSERT_FALSE(disc.empty());
  ASSERT_EQ(disc.size(), half.size());
  const auto share = [](const std::vector<bool>& inside) {
    return static_cast<float>(std::count(inside.begin(), inside.end(), true)) / static_cast<float>(inside.size());
  };
  EXPECT_NEAR(share(disc), 3.14159f * 0.25f * 0.25f, 0.02f);  // a disc of radius 0.5 in the 2 x 2 square
  // The shape spans 0.9 by 1.8 of the 2 x 2 square: 1.62 / 4 = 0.405.
  EXPECT_NEAR(share(half), 0.45f * 0.9f, 0.02f);
  const int size = static_cast<int>(atlas.cell(SpriteIcons::Icon(3)).size);
  // In the middle row, column size / 4 lies near x = -0.5, inside the shape, and size * 3 / 4 near
  // x = 0.5, outside it.
  EXPECT_TRUE(half[static_cast<std::size_t>(size / 2 * size + size / 4)]) << "left stays left";
  EXPECT_FALSE(half[static_cast<std::size_t>(size / 2 * size + size * 3 / 4)]);

  for (UiSprite none : {SpriteIcons::Icon(0), SpriteIcons::Icon(4), UiSprite::Solid, UiSprite::Ring})
    EXPECT_EQ(atlas.cell(none).size, 0.0f) << static_cast<int>(none);
  SpriteIcons::Clear();
}

}  // namespace
