/*
 * Keeps one table of shape functions indexed by icon number; Register and ShapeOf both go through
 * IndexOf, which turns a sprite value into a slot or -1.
 */
#include "platform/render/SpriteIcons.h"

#include <array>

#include "platform/core/Debug.h"

namespace {

// The function-local static is built on the first call, so even a static initialiser in another
// file can register an icon.
std::array<SpriteIcons::Shape, SpriteIcons::kMaxIcons>& Shapes() {
  static std::array<SpriteIcons::Shape, SpriteIcons::kMaxIcons> shapes{};
  return shapes;
}

}  // namespace

int SpriteIcons::IndexOf(UiSprite sprite) {
  const int index = static_cast<int>(sprite) - static_cast<int>(UiSprite::FirstIcon);
  return index >= 0 && index < kMaxIcons ? index : -1;
}

bool SpriteIcons::Register(UiSprite icon, Shape shape) {
  const int index = IndexOf(icon);
  if (index < 0 || !shape) {
    Debug::Logf(Debug::Level::Error, "icons: sprite ", static_cast<int>(icon),
                index < 0 ? " is not an icon id" : " was given no shape");
    return false;
  }
  Shapes()[static_cast<std::size_t>(index)] = shape;
  return true;
}

SpriteIcons::Shape SpriteIcons::ShapeOf(UiSprite icon) {
  const int index = IndexOf(icon);
  return index < 0 ? nullptr : Shapes()[static_cast<std::size_t>(index)];
}

void SpriteIcons::Clear() { Shapes().fill(nullptr); }
