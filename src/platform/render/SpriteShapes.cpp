#include "platform/render/SpriteShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace {

// Distance primitives and their combinations.

float Length(Vector2 v) { return v.magnitude(); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
Vector2 Abs(Vector2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }
Vector2 Max(Vector2 v, float m) { return {std::max(v.x, m), std::max(v.y, m)}; }
Vector2 Rotate(Vector2 p, float degrees) {
  const float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float Union(float a, float b) { return std::min(a, b); }
float Subtract(float a, float b) { return std::max(a, -b); }
float Intersect(float a, float b) { return std::max(a, b); }

float Circle(Vector2 p, Vector2 c, float r) { return Length(p - c) - r; }
float Annulus(Vector2 p, Vector2 c, float inner, float outer) {
  const float mid = (inner + outer) * 0.5f, half = (outer - inner) * 0.5f;
  return std::fabs(Length(p - c) - mid) - half;
}
// A box given by its centre and half sizes, with corners rounded by r.
float Box(Vector2 p, Vector2 c, Vector2 half, float r = 0.0f) {
  const Vector2 d = Abs(p - c) - half + Vector2{r, r};
  return Length(Max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f) - r;
}
float BoxSpan(Vector2 p, float x0, float x1, float y0, float y1, float r = 0.0f) {
  return Box(p, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f}, r);
}
// A stroke of the given half width from a to b, with round ends.
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  const Vector2 pa = p - a, ba = b - a;
  const float h = Mathf::Clamp01(Dot(pa, ba) / Dot(ba, ba));
  return Length(pa - ba * h) - halfWidth;
}
// A convex or concave simple polygon.
float Polygon(Vector2 p, std::initializer_list<Vector2> points) {
  const Vector2* v = points.begin();
  const std::size_t n = points.size();
  float d = Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vector2 e = v[j] - v[i], w = p - v[i];
    const Vector2 b = w - e * Mathf::Clamp01(Dot(w, e) / Dot(e, e));
    d = std::min(d, Dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
// A regular star of five points with outer radius r and inner radius ri.
float Star(Vector2 p, float r, float ri) {
  std::array<Vector2, 10> v;
  for (int i = 0; i < 10; ++i) {
    const float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
    const float rr = i % 2 == 0 ? r : ri;
    v[static_cast<std::size_t>(i)] = {rr * std::cos(a), rr * std::sin(a)};
  }
  return Polygon(p, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]});
}
float Hexagon(Vector2 p, float r) {
  std::array<Vector2, 6> v;
  for (int i = 0; i < 6; ++i) {
    const float a = Mathf::PI / 6.0f + static_cast<float>(i) * Mathf::PI / 3.0f;
    v[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a)};
  }
  return Polygon(p, {v[0], v[1], v[2], v[3], v[4], v[5]});
}
// The classic heart: the lobes on top, the point at the bottom; spans about 1.2 x 1.1 from the origin up.
float HeartShape(Vector2 p) {
  p.x = std::fabs(p.x);
  auto dot2 = [](Vector2 v) { return Dot(v, v); };
  if (p.y + p.x > 1.0f) return std::sqrt(dot2(p - Vector2{0.25f, 0.75f})) - std::sqrt(2.0f) / 4.0f;
  const float m = 0.5f * std::max(p.x + p.y, 0.0f);
  return std::sqrt(std::min(dot2(p - Vector2{0.0f, 1.0f}), dot2(p - Vector2{m, m}))) * (p.x - p.y >= 0 ? 1.0f : -1.0f);
}

// The icons. Each is drawn in -1..1 and keeps a little margin for the soft edge.

float Skull(Vector2 p) {
  float d = Union(Circle(p, {0, 0.18f}, 0.66f), BoxSpan(p, -0.38f, 0.38f, -0.78f, -0.2f, 0.1f));
  d = Subtract(d, Circle(p, {-0.26f, 0.1f}, 0.18f));
  d = Subtract(d, Circle(p, {0.26f, 0.1f}, 0.18f));
  d = Subtract(d, Polygon(p, {{0, -0.08f}, {0.1f, -0.3f}, {-0.1f, -0.3f}}));
  for (float x : {-0.13f, 0.13f}) d = Subtract(d, BoxSpan(p, x - 0.035f, x + 0.035f, -0.9f, -0.5f));
  return d;
}

float Coin(Vector2 p) {
  float d = Subtract(Circle(p, {0, 0}, 0.88f), Annulus(p, {0, 0}, 0.62f, 0.71f));
  return Subtract(d, BoxSpan(p, -0.09f, 0.09f, -0.34f, 0.34f, 0.04f));
}

float Token(Vector2 p) {
  float d = Hexagon(p, 0.9f);
  d = Subtract(d, Intersect(Hexagon(p, 0.72f), -Hexagon(p, 0.6f)));
  return Subtract(d, Star(p, 0.42f, 0.19f));
}

float Heart(Vector2 p) { return HeartShape((p - Vector2{0, -0.82f}) * (1.0f / 1.6f)) * 1.6f; }

float Magnet(Vector2 p) {
  const Vector2 c{0, 0.12f};
  float arc = Intersect(Annulus(p, c, 0.3f, 0.8f), c.y - p.y);
  float legs = Union(BoxSpan(p, -0.8f, -0.3f, -0.78f, 0.13f), BoxSpan(p, 0.3f, 0.8f, -0.78f, 0.13f));
  float d = Union(arc, legs);
  return Subtract(d, BoxSpan(p, -0.9f, 0.9f, -0.47f, -0.4f));
}

float StarIcon(Vector2 p) { return Star(p - Vector2{0, -0.06f}, 0.95f, 0.42f); }
float StarOutline(Vector2 p) {
  const float d = StarIcon(p);
  return Subtract(d, d + 0.17f);
}

float Arrow(Vector2 p) {
  return Union(Polygon(p, {{-0.75f, 0.0f}, {0.0f, 0.85f}, {0.75f, 0.0f}}), BoxSpan(p, -0.26f, 0.26f, -0.85f, 0.05f));
}

float Lock(Vector2 p) {
  const Vector2 c{0, 0.28f};
  float shackle = Union(Intersect(Annulus(p, c, 0.28f, 0.46f), c.y - p.y),
                        Union(BoxSpan(p, -0.46f, -0.28f, -0.1f, 0.29f), BoxSpan(p, 0.28f, 0.46f, -0.1f, 0.29f)));
  float d = Union(BoxSpan(p, -0.66f, 0.66f, -0.88f, 0.05f, 0.12f), shackle);
  return Subtract(d, Union(Circle(p, {0, -0.3f}, 0.13f), BoxSpan(p, -0.05f, 0.05f, -0.62f, -0.3f)));
}

float Gear(Vector2 p) {
  constexpr int teeth = 8;
  const float sector = 360.0f / teeth;
  float angle = std::atan2(p.x, p.y) * Mathf::Rad2Deg;
  angle = std::round(angle / sector) * sector;
  const Vector2 q = Rotate(p, angle);
  float d = Union(Circle(p, {0, 0}, 0.64f), BoxSpan(q, -0.15f, 0.15f, 0.4f, 0.92f, 0.04f));
  return Subtract(d, Circle(p, {0, 0}, 0.27f));
}

float Pause(Vector2 p) {
  return Union(BoxSpan(p, -0.55f, -0.17f, -0.75f, 0.75f, 0.06f), BoxSpan(p, 0.17f, 0.55f, -0.75f, 0.75f, 0.06f));
}

float Play(Vector2 p) { return Polygon(p, {{-0.52f, -0.8f}, {-0.52f, 0.8f}, {0.82f, 0.0f}}); }

float Speed(Vector2 p) {
  float d = 1e9f;
  for (float x : {-0.42f, 0.28f}) {
    d = Union(d, Segment(p, {x - 0.32f, 0.62f}, {x + 0.26f, 0.0f}, 0.14f));
    d = Union(d, Segment(p, {x + 0.26f, 0.0f}, {x - 0.32f, -0.62f}, 0.14f));
  }
  return d;
}

float Cross(Vector2 p) {
  return Union(Segment(p, {-0.62f, -0.62f}, {0.62f, 0.62f}, 0.17f), Segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.17f));
}

float Check(Vector2 p) {
  return Union(Segment(p, {-0.68f, 0.02f}, {-0.22f, -0.46f}, 0.16f), Segment(p, {-0.22f, -0.46f}, {0.72f, 0.56f}, 0.16f));
}

float Pistol(Vector2 p) {
  float d = BoxSpan(p, -0.72f, 0.78f, 0.1f, 0.46f, 0.05f);
  d = Union(d, Polygon(p, {{-0.72f, 0.12f}, {-0.28f, 0.12f}, {-0.44f, -0.72f}, {-0.88f, -0.72f}}));
  d = Union(d, Intersect(Annulus(p, {-0.06f, 0.08f}, 0.12f, 0.2f), p.y - 0.1f));
  return Subtract(d, BoxSpan(p, 0.55f, 0.92f, 0.36f, 0.5f));
}

float Shotgun(Vector2 p) {
  float d = BoxSpan(p, -0.2f, 0.96f, 0.1f, 0.24f, 0.03f);
  d = Union(d, BoxSpan(p, 0.18f, 0.6f, -0.1f, 0.1f, 0.05f));
  d = Union(d, BoxSpan(p, -0.48f, -0.08f, -0.06f, 0.26f, 0.03f));
  d = Union(d, Polygon(p, {{-0.46f, 0.24f}, {-0.46f, -0.04f}, {-0.96f, -0.34f}, {-0.96f, 0.06f}}));
  return Union(d, Polygon(p, {{-0.4f, -0.04f}, {-0.24f, -0.04f}, {-0.32f, -0.34f}, {-0.46f, -0.34f}}));
}

float Automat(Vector2 p) {
  float d = BoxSpan(p, -0.52f, 0.52f, -0.02f, 0.28f, 0.04f);
  d = Union(d, BoxSpan(p, 0.5f, 0.96f, 0.08f, 0.18f));
  d = Union(d, Polygon(p, {{0.04f, 0.0f}, {0.3f, 0.0f}, {0.42f, -0.62f}, {0.18f, -0.66f}}));
  d = Union(d, Polygon(p, {{-0.34f, 0.0f}, {-0.12f, 0.0f}, {-0.22f, -0.46f}, {-0.44f, -0.46f}}));
  d = Union(d, BoxSpan(p, -0.96f, -0.5f, -0.06f, 0.2f, 0.05f));
  return Union(d, BoxSpan(p, -0.3f, 0.1f, 0.28f, 0.38f, 0.03f));
}

float Grenade(Vector2 p) {
  float body = Circle(p, {0, -0.2f}, 0.6f);
  body = Subtract(body, BoxSpan(p, -0.7f, 0.7f, -0.23f, -0.17f));
  body = Subtract(body, BoxSpan(p, -0.03f, 0.03f, -0.9f, 0.45f));
  float d = Union(body, BoxSpan(p, -0.22f, 0.22f, 0.38f, 0.62f, 0.04f));
  d = Union(d, Segment(p, {0.12f, 0.6f}, {0.5f, 0.22f}, 0.07f));
  return Union(d, Annulus(p, {-0.36f, 0.62f}, 0.1f, 0.17f));
}

float Rifle(Vector2 p) {
  float d = BoxSpan(p, -0.1f, 0.98f, 0.04f, 0.13f);
  d = Union(d, BoxSpan(p, -0.52f, 0.08f, -0.06f, 0.18f, 0.03f));
  d = Union(d, BoxSpan(p, -0.38f, 0.18f, 0.26f, 0.42f, 0.07f));
  d = Union(d, BoxSpan(p, -0.14f, -0.06f, 0.16f, 0.28f));
  d = Union(d, Polygon(p, {{-0.5f, 0.16f}, {-0.5f, -0.06f}, {-0.98f, -0.3f}, {-0.98f, 0.08f}}));
  return Union(d, Polygon(p, {{-0.42f, -0.04f}, {-0.26f, -0.04f}, {-0.34f, -0.36f}, {-0.48f, -0.36f}}));
}

float Car(Vector2 p) {
  float d = BoxSpan(p, -0.92f, 0.92f, -0.38f, 0.06f, 0.12f);
  d = Union(d, Polygon(p, {{-0.56f, 0.0f}, {-0.34f, 0.46f}, {0.3f, 0.46f}, {0.62f, 0.0f}}));
  d = Subtract(d, Polygon(p, {{-0.42f, 0.08f}, {-0.28f, 0.36f}, {-0.05f, 0.36f}, {-0.05f, 0.08f}}));
  d = Subtract(d, Polygon(p, {{0.04f, 0.08f}, {0.04f, 0.36f}, {0.26f, 0.36f}, {0.46f, 0.08f}}));
  for (float x : {-0.52f, 0.52f}) {
    d = Subtract(d, Circle(p, {x, -0.4f}, 0.3f));
    d = Union(d, Circle(p, {x, -0.4f}, 0.22f));
  }
  return d;
}

float Flag(Vector2 p) {
  float d = BoxSpan(p, -0.74f, -0.6f, -0.9f, 0.88f, 0.04f);
  return Union(d, Polygon(p, {{-0.6f, 0.86f}, {0.2f, 0.72f}, {0.8f, 0.78f}, {0.8f, 0.06f}, {0.2f, 0.0f}, {-0.6f, 0.14f}}));
}

float Person(Vector2 p) {
  float d = Circle(p, {0, 0.46f}, 0.3f);
  const float body = Intersect(BoxSpan(p, -0.62f, 0.62f, -1.3f, 0.05f, 0.4f), -0.86f - p.y);
  return Union(d, Subtract(body, Circle(p, {0, 0.46f}, 0.38f)));
}

}  // namespace

float SpriteShapes::Distance(UiSprite sprite, Vector2 p) {
  switch (sprite) {
    case UiSprite::Skull: return Skull(p);
    case UiSprite::Coin: return Coin(p);
    case UiSprite::Token: return Token(p);
    case UiSprite::Heart: return Heart(p);
    case UiSprite::Magnet: return Magnet(p);
    case UiSprite::Star: return StarIcon(p);
    case UiSprite::StarOutline: return StarOutline(p);
    case UiSprite::Arrow: return Arrow(p);
    case UiSprite::Lock: return Lock(p);
    case UiSprite::Gear: return Gear(p);
    case UiSprite::Pause: return Pause(p);
    case UiSprite::Play: return Play(p);
    case UiSprite::Speed: return Speed(p);
    case UiSprite::Cross: return Cross(p);
    case UiSprite::Check: return Check(p);
    case UiSprite::Pistol: return Pistol(p);
    case UiSprite::Shotgun: return Shotgun(p);
    case UiSprite::Automat: return Automat(p);
    case UiSprite::Grenade: return Grenade(p);
    case UiSprite::Rifle: return Rifle(p);
    case UiSprite::Car: return Car(p);
    case UiSprite::Flag: return Flag(p);
    case UiSprite::Person: return Person(p);
    case UiSprite::Solid: return Box(p, {0, 0}, {1, 1});
    case UiSprite::RoundedRect: return Box(p, {0, 0}, {1, 1}, 0.3f);
    case UiSprite::Circle: return Circle(p, {0, 0}, 1.0f);
    case UiSprite::Ring: return Annulus(p, {0, 0}, 0.8f, 1.0f);
    case UiSprite::Gradient: return Box(p, {0, 0}, {1, 1});
    case UiSprite::Count: break;
  }
  return 1.0f;
}
