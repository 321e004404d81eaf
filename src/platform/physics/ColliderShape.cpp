/*
 * Appends circles and boxes to a shape's fixed array; callers must not exceed kMaxPieces. Sizes
 * are raised to kMinExtent, so a radius of 0 is stored as 0.001.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cassert>

void ColliderShape::AddCircle(Vector2 offset, float radius) {
  assert(pieceCount < kMaxPieces);
  Piece& p = pieces[static_cast<std::size_t>(pieceCount++)];
  p = Piece{};
  p.kind = Piece::Kind::Circle;
  p.offset = offset;
  p.radius = std::max(radius, kMinExtent);
}

void ColliderShape::AddBox(Vector2 offset, Vector2 halfExtents) {
  assert(pieceCount < kMaxPieces);
  Piece& p = pieces[static_cast<std::size_t>(pieceCount++)];
  p = Piece{};
  p.kind = Piece::Kind::Box;
  p.offset = offset;
  p.halfExtents = {std::max(halfExtents.x, kMinExtent), std::max(halfExtents.y, kMinExtent)};
}
