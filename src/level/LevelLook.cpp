/*
 * Gives objects a MeshRenderer of a chosen shape and colour, and picks building colours from a
 * fixed palette.
 */
#include "level/LevelLook.h"

#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"

Color LevelLook::Building(int index) {
  constexpr Color facades[] = {Color::FromBytes(196, 170, 140), Color::FromBytes(160, 172, 186),
                               Color::FromBytes(210, 196, 168), Color::FromBytes(178, 150, 132),
                               Color::FromBytes(144, 150, 160)};
  constexpr int count = static_cast<int>(std::size(facades));
  // The second modulo keeps negative indexes in range: with five colours, 7 gives 2, while -1
  // gives -1, then 4.
  return facades[((index % count) + count) % count];
}

void LevelLook::Paint(GameObject* object, PrimitiveType shape, Color colour) {
  object->AddComponent<MeshRenderer>(shape, Material::Opaque(colour));
}

void LevelLook::PaintGlowing(GameObject* object, PrimitiveType shape, Color colour) {
  object->AddComponent<MeshRenderer>(shape, Material::Glowing(colour));
}
