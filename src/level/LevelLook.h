#pragma once

#include "platform/math/Color.h"
#include "platform/render/PrimitiveMeshes.h"

class GameObject;

// How a layout looks: flat-coloured primitives scaled to each piece of scenery, in the colours a
// layout file gives or these defaults.
class LevelLook {
 public:
  static constexpr Color kGround = Color::FromBytes(104, 142, 88);
  static constexpr Color kRoad = Color::FromBytes(78, 80, 86);
  static constexpr Color kWall = Color::FromBytes(150, 124, 100);
  static constexpr Color kProp = Color::FromBytes(168, 92, 62);
  static constexpr Color kBreakablePiece = Color::FromBytes(156, 114, 72);
  static constexpr Color kVehicleOnlyPiece = Color::FromBytes(150, 152, 156);
  static constexpr Color kCrate = Color::FromBytes(122, 92, 54);
  static constexpr Color kLootZone = Color(0.35f, 0.9f, 1.0f, 0.85f);

  // Buildings take turns through a few muted facade colours.
  static Color Building(int index);
  // A renderer of the primitive on the object, opaque in the colour.
  static void Paint(GameObject* object, PrimitiveType shape, Color colour);
  // A glowing, see-through renderer (zone rings).
  static void PaintGlowing(GameObject* object, PrimitiveType shape, Color colour);
};
