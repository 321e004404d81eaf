/*
 * Answers how far a point p lies from a sprite's edge. Distance picks a built-in shape or the
 * registered icon's function; such functions can be built from the primitives below, joined with
 * Union, Subtract and Intersect. Apart from the icon lookup, results depend on the arguments
 * alone.
 */
#include "platform/render/SpriteShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/SpriteIcons.h"

namespace {

float Length(Vector2 v) { return v.magnitude(); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
Vector2 Abs(Vector2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }
Vector2 Max(Vector2 v, float m) { return {std::max(v.x, m), std::max(v.y, m)}; }

}  // namespace

float SpriteShapes::Distance(UiSprite sprite, Vector2 p) {
  switch (sprite) {
    case UiSprite::Solid: return Box(p, {0, 0}, {1, 1});
    case UiSprite::RoundedRect: return Box(p, {0, 0}, {1, 1}, 0.3f);
    case UiSprite::Circle: return Circle(p, {0, 0}, 1.0f);
    case UiSprite::Ring: return Annulus(p, {0, 0}, 0.8f, 1.0f);
    case UiSprite::Gradient: return Box(p, {0, 0}, {1, 1});
    default: break;
  }
  const SpriteIcons::Shape shape = SpriteIcons::ShapeOf(sprite);
  return shape ? shape(p) : 1.0f;
}

float SpriteShapes::Union(float a, float b) { return std::min(a, b); }
float SpriteShapes::Subtract(float a, float b) { return std::max(a, -b); }
float SpriteShapes::Intersect(float a, float b) { return std::max(a, b); }

// Because p turns and not the shape, a shape evaluated at the result appears turned clockwise.
Vector2 SpriteShapes::Rotate(Vector2 p, float degrees) {
  const float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float SpriteShapes::Circle(Vector2 p, Vector2 centre, float radius) { return Length(p - centre) - radius; }

float SpriteShapes::Annulus(Vector2 p, Vector2 centre, float inner, float outer) {
  const float mid = (inner + outer) * 0.5f, half = (outer - inner) * 0.5f;
  return std::fabs(Length(p - centre) - mid) - half;
}

float SpriteShapes::Box(Vector2 p, Vector2 centre, Vector2 half, float corner) {
  // With half {1, 1} and no corner, p = (1.3, 1.4) gives d = (0.3, 0.4) and distance 0.5; p =
  // (0.5, 0) gives d = (-0.5, -1) and distance -0.5.
  const Vector2 d = Abs(p - centre) - half + Vector2{corner, corner};
  return Length(Max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f) - corner;
}

float SpriteShapes::BoxSpan(Vector2 p, float x0, float x1, float y0, float y1, float corner) {
  return Box(p, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f}, corner);
}

float SpriteShapes::Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  const Vector2 pa = p - a, ba = b - a;
  // The nearest point's place along a to b, clamped so that the ends come out round; a and b must
  // differ, as their squared distance is the divisor.
  const float h = Mathf::Clamp01(Dot(pa, ba) / Dot(ba, ba));
  return Length(pa - ba * h) - halfWidth;
}

float SpriteShapes::Polygon(Vector2 p, std::initializer_list<Vector2> points) {
  // Needs at least one point. Squared distances are compared, so the root is taken once, at the
  // end.
  const Vector2* v = points.begin();
  const std::size_t n = points.size();
  float d = Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vector2 e = v[j] - v[i], w = p - v[i];
    const Vector2 b = w - e * Mathf::Clamp01(Dot(w, e) / Dot(e, e));
    d = std::min(d, Dot(b, b));
    // The sign flips for each edge that crosses the horizontal line through p to its right, so an
    // odd number of crossings means inside, whichever way the points wind.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float SpriteShapes::Star(Vector2 p, float r, float ri) {
  std::array<Vector2, 10> v;
  for (int i = 0; i < 10; ++i) {
    const float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
    const float rr = i % 2 == 0 ? r : ri;
    v[static_cast<std::size_t>(i)] = {rr * std::cos(a), rr * std::sin(a)};
  }
  return Polygon(p, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]});
}

float SpriteShapes::Hexagon(Vector2 p, float r) {
  std::array<Vector2, 6> v;
  for (int i = 0; i < 6; ++i) {
    // Corners fall at 30, 90, 150 degrees and so on, which puts one at (0, r).
    const float a = Mathf::PI / 6.0f + static_cast<float>(i) * Mathf::PI / 3.0f;
    v[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a)};
  }
  return Polygon(p, {v[0], v[1], v[2], v[3], v[4], v[5]});
}

float SpriteShapes::Heart(Vector2 p) {
  p.x = std::fabs(p.x);
  auto dot2 = [](Vector2 v) { return Dot(v, v); };
  if (p.y + p.x > 1.0f) return std::sqrt(dot2(p - Vector2{0.25f, 0.75f})) - std::sqrt(2.0f) / 4.0f;
  // Below the lobe the edge is the diagonal y = x, whose nearest point is (m, m), or the notch at
  // (0, 1). For p = (0, 0.5), m is 0.25 and the distance about -0.35.
  const float m = 0.5f * std::max(p.x + p.y, 0.0f);
  return std::sqrt(std::min(dot2(p - Vector2{0.0f, 1.0f}), dot2(p - Vector2{m, m}))) * (p.x - p.y >= 0 ? 1.0f : -1.0f);
}
