#pragma once

#include <array>
#include <cstdint>

#include "platform/math/Vector2.h"

// A collider as the flat physics sees it: a footprint on the ground plane made of up to three
// convex pieces, and the range of heights it spans.
//
// Plane coordinates are (world x, world z). Plane angles are radians, turning +x towards +z; a
// yaw of θ degrees about the vertical is a plane angle of −θ·π/180.
struct ColliderShape {
  struct Piece {
    enum class Kind : uint8_t { Circle, Box };

    Kind kind = Kind::Circle;
    Vector2 offset;       // centre, in the shape's frame
    float angle = 0.0f;   // rotation in the shape's frame (boxes)
    float radius = 0.0f;  // circles
    Vector2 halfExtents;  // boxes, along the piece's own axes
  };

  static constexpr int kMaxPieces = 3;
  // The smallest radius or half extent a piece gets, so that a collider scaled to nothing
  // still has a well-formed shape.
  static constexpr float kMinExtent = 1e-3f;

  Vector2 center;       // origin of the shape's frame on the plane
  float angle = 0.0f;   // rotation of the shape's frame
  float bottom = 0.0f;  // lowest world height the collider reaches
  float top = 0.0f;     // highest
  int pieceCount = 0;
  std::array<Piece, kMaxPieces> pieces{};

  void AddCircle(Vector2 offset, float radius);
  void AddBox(Vector2 offset, Vector2 halfExtents);
};
