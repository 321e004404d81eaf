/*
 * Each query here loops over a shape's pieces and merges their answers: any piece suffices for
 * containment and overlap, the minimum serves as distance, the nearest entry as ray hit, the union
 * as bounds. The helpers move a point or ray into the piece's own frame, where a box is centred
 * and axis-aligned. The plane's second coordinate is world z. RayEnter alone reads the height
 * range; the others judge footprints only. No state is kept between calls, and a shape without
 * pieces contains and overlaps nothing.
 */
#include "platform/physics/detail/PrismQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace PrismQueries {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The piece's offset and angle apply first, in the body's frame, and the body's transform after
// them.
b2Transform PieceFrame(const ColliderShape::Piece& piece, const b2Transform& body) {
  return b2Mul(body, b2Transform(b2Vec2(piece.offset.x, piece.offset.y), TurnOf(piece.angle)));
}

// The interval [enter, exit] of ray distances over which the ray's ground track lies inside the
// piece, and the outward normal at enter. A vertical ray is inside for all distances or none.
bool PlanarInterval(const ColliderShape::Piece& piece, const b2Transform& body, const Ray3& ray, float& enter,
                    float& exit, b2Vec2& normal) {
  const b2Transform frame = PieceFrame(piece, body);
  const b2Vec2 p = b2MulT(frame, b2Vec2(ray.origin.x, ray.origin.z));
  // Only rotated, and not normalised again, so the parameters below remain distances along the 3D
  // ray. With direction (0.6, -0.8, 0), v has length 0.6 and 3 units of ground are covered at
  // distance 5.
  const b2Vec2 v = b2MulT(frame.q, b2Vec2(ray.direction.x, ray.direction.z));
  enter = -kInfinity;
  exit = kInfinity;

  if (piece.kind == ColliderShape::Piece::Kind::Circle) {
    const float r = piece.radius;
    // Solves |p + t*v| = r as a*t^2 + 2*b*t + c = 0. For p = (-5, 0), v = (1, 0), r = 2: a = 1, b
    // = -5, c = 21, disc = 4, so the ray enters at 3 and leaves at 7.
    const float a = b2Dot(v, v);
    const float c = b2Dot(p, p) - r * r;
    // A vertical ray has no ground track: the interval stays infinite and the normal is left as
    // the caller set it.
    if (a <= 0.0f) return c <= 0.0f;
    const float b = b2Dot(p, v);
    const float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    const float root = std::sqrt(disc);
    enter = (-b - root) / a;
    exit = (-b + root) / a;
    b2Vec2 n = p + enter * v;
    n.Normalize();
    normal = b2Mul(frame.q, n);
    return true;
  }

  // Box: the slab of each axis.
  const float half[2] = {piece.halfExtents.x, piece.halfExtents.y};
  const float start[2] = {p.x, p.y};
  const float step[2] = {v.x, v.y};
  int enteringAxis = -1;
  float enteringSign = 0.0f;
  for (int axis = 0; axis < 2; ++axis) {
    // Parallel to this pair of faces, so dividing would give infinity or NaN. A start between them
    // puts no limit on the interval.
    if (step[axis] == 0.0f) {
      if (std::fabs(start[axis]) > half[axis]) return false;
      continue;
    }
    float t0 = (-half[axis] - start[axis]) / step[axis];
    float t1 = (half[axis] - start[axis]) / step[axis];
    float sign = -1.0f;  // entering through the low face
    // Moving towards the low side meets the high face first. With half 1, start 3 and step -1, t0
    // = 4 and t1 = 2 swap, and the entry at 2 gets the sign +1.
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    // The box is entered once every slab is, so the latest entry counts; on a tie at a corner the
    // first axis keeps the normal.
    if (t0 > enter) {
      enter = t0;
      enteringAxis = axis;
      enteringSign = sign;
    }
    exit = std::min(exit, t1);
    if (exit < enter) return false;
  }
  // The axis is still -1 for a vertical ray, which crosses no side face.
  if (enteringAxis >= 0) {
    b2Vec2 n = enteringAxis == 0 ? b2Vec2(enteringSign, 0.0f) : b2Vec2(0.0f, enteringSign);
    normal = b2Mul(frame.q, n);
  }
  return true;
}

// Points exactly on the edge count as inside, for circles and boxes alike.
bool PieceContains(const ColliderShape::Piece& piece, const b2Transform& body, b2Vec2 point) {
  const b2Vec2 p = b2MulT(PieceFrame(piece, body), point);
  if (piece.kind == ColliderShape::Piece::Kind::Circle) return b2Dot(p, p) <= piece.radius * piece.radius;
  return std::fabs(p.x) <= piece.halfExtents.x && std::fabs(p.y) <= piece.halfExtents.y;
}

float PieceDistance(const ColliderShape::Piece& piece, const b2Transform& body, b2Vec2 point) {
  const b2Vec2 p = b2MulT(PieceFrame(piece, body), point);
  if (piece.kind == ColliderShape::Piece::Kind::Circle) return std::max(p.Length() - piece.radius, 0.0f);
  // How far the point lies beyond the faces on each axis, 0 where it does not. Half extents (2, 1)
  // and p = (5, 5) give (3, 4), a distance of 5.
  const b2Vec2 outside(std::max(std::fabs(p.x) - piece.halfExtents.x, 0.0f),
                       std::max(std::fabs(p.y) - piece.halfExtents.y, 0.0f));
  return outside.Length();
}

b2PolygonShape BoxShapeOf(const ColliderShape::Piece& piece) {
  b2PolygonShape box;
  // Offset and angle are built into the polygon, so b2TestOverlap takes the bodies' transforms
  // unchanged.
  box.SetAsBox(piece.halfExtents.x, piece.halfExtents.y, b2Vec2(piece.offset.x, piece.offset.y), piece.angle);
  return box;
}

bool PiecesOverlap(const ColliderShape::Piece& a, const b2Transform& bodyA, const ColliderShape::Piece& b,
                   const b2Transform& bodyB) {
  using Kind = ColliderShape::Piece::Kind;
  if (a.kind == Kind::Circle && b.kind == Kind::Circle)
    return CirclesOverlap(b2Mul(bodyA, b2Vec2(a.offset.x, a.offset.y)), a.radius,
                          b2Mul(bodyB, b2Vec2(b.offset.x, b.offset.y)), b.radius);
  if (a.kind == Kind::Circle || b.kind == Kind::Circle) {
    const bool circleFirst = a.kind == Kind::Circle;
    const ColliderShape::Piece& circle = circleFirst ? a : b;
    const ColliderShape::Piece& box = circleFirst ? b : a;
    const b2Transform& circleBody = circleFirst ? bodyA : bodyB;
    const b2Transform& boxBody = circleFirst ? bodyB : bodyA;
    const b2Vec2 centre = b2Mul(circleBody, b2Vec2(circle.offset.x, circle.offset.y));
    // Only the box brings the skin; the circle's radius is its full size. A centre inside the box
    // has distance 0 and passes.
    return PieceDistance(box, boxBody, centre) - circle.radius - b2_polygonRadius < kOverlapTolerance;
  }
  const b2PolygonShape boxA = BoxShapeOf(a);
  const b2PolygonShape boxB = BoxShapeOf(b);
  return b2TestOverlap(&boxA, 0, &boxB, 0, bodyA, bodyB);
}

}  // namespace

bool RayEnter(const ColliderShape& shape, const b2Transform& body, const Ray3& ray, float& distance, Vector3& normal) {
  float heightEnter = -kInfinity;
  float heightExit = kInfinity;
  // Distances at which the ray crosses the bottom and top planes. Falling straight down from y =
  // 10 onto heights 0 to 2 gives 10 and 8, swapped to enter at 8 and leave at 10.
  if (ray.direction.y != 0.0f) {
    heightEnter = (shape.bottom - ray.origin.y) / ray.direction.y;
    heightExit = (shape.top - ray.origin.y) / ray.direction.y;
    if (heightEnter > heightExit) std::swap(heightEnter, heightExit);
  } else if (ray.origin.y < shape.bottom || ray.origin.y > shape.top) {
    return false;
  }
  // The height range lies wholly behind the origin or beyond the ray's end.
  if (heightExit < 0.0f || heightEnter > ray.length) return false;

  // The first entry into the union of the pieces, unless the ray starts inside one of them.
  bool found = false;
  for (int i = 0; i < shape.pieceCount; ++i) {
    float planeEnter = 0.0f;
    float planeExit = 0.0f;
    b2Vec2 planeNormal(0.0f, 0.0f);
    if (!PlanarInterval(shape.pieces[static_cast<std::size_t>(i)], body, ray, planeEnter, planeExit, planeNormal)) {
      continue;
    }
    // The ray is inside the prism only where the planar and height intervals intersect.
    const float enter = std::max(planeEnter, heightEnter);
    const float exit = std::min(planeExit, heightExit);
    if (enter > exit) continue;
    if (enter < 0.0f) {
      // Ends the whole query, even if an earlier piece was hit, so `distance` and `normal` may
      // already be written when the result is false.
      if (exit >= 0.0f) return false;  // starts inside
      continue;
    }
    // `distance` has no meaning before the first hit, hence the test of `found`. Equal entries
    // keep the earlier piece.
    if (enter > ray.length || (found && enter >= distance)) continue;
    found = true;
    distance = enter;
    // The later of the two entries names the face that was hit: a side if the planar one is last
    // or equal, else the top or bottom.
    if (planeEnter >= heightEnter) {
      normal = {planeNormal.x, 0.0f, planeNormal.y};
    } else {
      normal = {0.0f, ray.direction.y > 0.0f ? -1.0f : 1.0f, 0.0f};
    }
  }
  return found;
}

bool Contains(const ColliderShape& shape, const b2Transform& body, b2Vec2 point) {
  for (int i = 0; i < shape.pieceCount; ++i)
    if (PieceContains(shape.pieces[static_cast<std::size_t>(i)], body, point)) return true;
  return false;
}

float PlanarDistance(const ColliderShape& shape, const b2Transform& body, b2Vec2 point) {
  float best = kInfinity;
  for (int i = 0; i < shape.pieceCount; ++i)
    best = std::min(best, PieceDistance(shape.pieces[static_cast<std::size_t>(i)], body, point));
  return best;
}

bool Overlaps(const ColliderShape& a, const b2Transform& bodyA, const ColliderShape& b, const b2Transform& bodyB) {
  for (int i = 0; i < a.pieceCount; ++i)
    for (int j = 0; j < b.pieceCount; ++j)
      if (PiecesOverlap(a.pieces[static_cast<std::size_t>(i)], bodyA, b.pieces[static_cast<std::size_t>(j)], bodyB))
        return true;
  return false;
}

b2AABB BoundsOf(const ColliderShape& shape, const b2Transform& body) {
  constexpr float kMargin = 1e-3f;
  b2AABB box;
  // Inverted bounds, so the first piece replaces both corners; without pieces they stay inverted.
  box.lowerBound.Set(kInfinity, kInfinity);
  box.upperBound.Set(-kInfinity, -kInfinity);
  for (int i = 0; i < shape.pieceCount; ++i) {
    const ColliderShape::Piece& piece = shape.pieces[static_cast<std::size_t>(i)];
    const b2Vec2 center = b2Mul(body, b2Vec2(piece.offset.x, piece.offset.y));
    b2Vec2 extent(piece.radius + kMargin, piece.radius + kMargin);
    if (piece.kind == ColliderShape::Piece::Kind::Box) {
      const b2Rot turn = b2Mul(body.q, TurnOf(piece.angle));
      const float c = std::fabs(turn.c);
      const float s = std::fabs(turn.s);
      // Half size of the axis-aligned box around the turned one. At 90 degrees, half extents (2,
      // 1) become (1, 2) plus the margin.
      extent.Set(c * piece.halfExtents.x + s * piece.halfExtents.y + kMargin,
                 s * piece.halfExtents.x + c * piece.halfExtents.y + kMargin);
    }
    box.lowerBound = b2Min(box.lowerBound, center - extent);
    box.upperBound = b2Max(box.upperBound, center + extent);
  }
  return box;
}

}  // namespace PrismQueries
