/*
 * Builds each icon as the signed distance of one sample point, by joining, cutting and
 * intersecting the primitives inherited from SpriteShapes. The private helpers draw motifs that
 * several icons share, and the public functions combine them, often shrinking a motif to make room
 * for a ring or a mark. Repeated parts are made by rotating the point, not the part. Nothing is
 * stored between calls, so the result depends on the arguments alone.
 */
#include "services/AbilityIconShapes.h"

namespace {

constexpr float kStroke = 0.085f;  // half width of line work

}  // namespace

float AbilityIconShapes::Saw(Vector2 p, Vector2 centre, float radius) {
  const Vector2 q = p - centre;
  float d = Circle(q, {0, 0}, radius * 0.8f);
  for (int k = 0; k < 8; ++k) {
    const Vector2 r = Rotate(q, 45.0f * static_cast<float>(k));
    d = Union(d, Polygon(r, {{-radius * 0.32f, radius * 0.7f},
                             {radius * 0.18f, radius * 1.02f},
                             {radius * 0.3f, radius * 0.6f}}));
  }
  return Subtract(d, Circle(q, {0, 0}, radius * 0.26f));
}

// The signs mirror one arm into four. A rotor's ring ends at 0.6 + 0.31 = 0.91 on each axis,
// inside the icon's -1..1.
float AbilityIconShapes::Quadcopter(Vector2 p) {
  float d = BoxSpan(p, -0.26f, 0.26f, -0.22f, 0.22f, 0.08f);
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      const Vector2 rotor{0.6f * sx, 0.6f * sy};
      d = Union(d, Segment(p, {0.15f * sx, 0.15f * sy}, rotor, 0.07f));
      d = Union(d, Annulus(p, rotor, 0.2f, 0.31f));
      d = Union(d, Circle(p, rotor, 0.07f));
    }
  return d;
}

float AbilityIconShapes::Bolt(Vector2 p) {
  return Polygon(p,
                 {{0.2f, 0.95f}, {-0.58f, -0.12f}, {-0.06f, -0.12f}, {-0.22f, -0.95f}, {0.58f, 0.14f}, {0.06f, 0.14f}});
}

float AbilityIconShapes::Snowflake(Vector2 p) {
  // A distance far outside any shape, so the first Union yields its segment alone.
  float d = 1e9f;
  for (int k = 0; k < 6; ++k) {
    const Vector2 r = Rotate(p, 60.0f * static_cast<float>(k));
    // The stroke's half width adds to its length: an arm ends at 0.86 + 0.085 = 0.945.
    d = Union(d, Segment(r, {0, 0}, {0, 0.86f}, kStroke));
    d = Union(d, Segment(r, {0, 0.5f}, {-0.22f, 0.72f}, kStroke * 0.8f));
    d = Union(d, Segment(r, {0, 0.5f}, {0.22f, 0.72f}, kStroke * 0.8f));
  }
  return d;
}

// The bars start at 0.4 from the centre and run across the ring, which leaves the middle free for
// the dot or star of the aimed icons.
float AbilityIconShapes::Crosshair(Vector2 p) {
  float d = Annulus(p, {0, 0}, 0.56f, 0.72f);
  d = Union(d, BoxSpan(p, -0.07f, 0.07f, 0.4f, 0.95f));
  d = Union(d, BoxSpan(p, -0.07f, 0.07f, -0.95f, -0.4f));
  d = Union(d, BoxSpan(p, 0.4f, 0.95f, -0.07f, 0.07f));
  return Union(d, BoxSpan(p, -0.95f, -0.4f, -0.07f, 0.07f));
}

float AbilityIconShapes::Bullet(Vector2 p, float x0, float x1, float halfHeight) {
  const float nose = halfHeight * 2.6f;
  // Where the nose begins, not its point, which is x1. With x1 0.95 and halfHeight 0.16 the nose
  // is 0.416 long and begins at 0.534.
  const float tip = x1 - nose;
  // The case runs 0.01 into the nose so that the two join without a gap.
  float d = BoxSpan(p, x0, tip + 0.01f, -halfHeight, halfHeight, 0.02f);
  d = Union(d, Polygon(p, {{tip, halfHeight},
                           {tip + nose * 0.55f, halfHeight * 0.72f},
                           {x1, 0.0f},
                           {tip + nose * 0.55f, -halfHeight * 0.72f},
                           {tip, -halfHeight}}));
  // The groove between the case and the bullet.
  return Subtract(d, BoxSpan(p, tip - 0.07f, tip - 0.02f, -halfHeight * 1.5f, halfHeight * 1.5f));
}

float AbilityIconShapes::PiercedPlates(Vector2 p, float x0, float x1, int plates) {
  float d = 1e9f;
  // A single plate stands at x0 and x1 is ignored; the test also avoids a division by zero. Two
  // plates from -0.2 to 0.3 get a step of 0.5, one on each end.
  const float step = plates > 1 ? (x1 - x0) / static_cast<float>(plates - 1) : 0.0f;
  for (int i = 0; i < plates; ++i) {
    const float x = x0 + step * static_cast<float>(i);
    d = Union(d, BoxSpan(p, x - 0.1f, x + 0.1f, -0.78f, 0.78f, 0.03f));
  }
  // The plates open where the bullet passes.
  return Subtract(d, BoxSpan(p, -1.0f, 1.0f, -0.22f, 0.22f));
}

// Needs at least two points, and the last two must differ, since they give the arrowhead its
// direction.
float AbilityIconShapes::Zigzag(Vector2 p, const Vector2* points, int count) {
  float d = 1e9f;
  for (int i = 0; i + 1 < count; ++i) d = Union(d, Segment(p, points[i], points[i + 1], kStroke));
  // An arrowhead along the last stroke.
  const Vector2 a = points[count - 2], b = points[count - 1];
  const Vector2 dir = (b - a).normalized();
  const Vector2 side{-dir.y, dir.x};
  // The head reaches 0.16 past the last point. In Ricochet the last stroke runs along (0.59,
  // -0.81), so the tip lands near (0.65, -0.43).
  const Vector2 tip = b + dir * 0.16f;
  return Union(d, Polygon(p, {tip, b - dir * 0.22f + side * 0.22f, b - dir * 0.22f - side * 0.22f}));
}

float AbilityIconShapes::Knockback(Vector2 p) {
  float d =
      Union(Polygon(p, {{-0.05f, 0.55f}, {0.88f, 0.0f}, {-0.05f, -0.55f}}), BoxSpan(p, -0.42f, 0.0f, -0.2f, 0.2f));
  for (float y : {-0.5f, 0.0f, 0.5f}) {
    // The middle line starts further left and is shorter, ending at -0.65, so that it stays clear
    // of the arrow's stem at -0.42.
    const float start = y == 0.0f ? -0.95f : -0.85f;
    d = Union(d, Segment(p, {start, y}, {start + (y == 0.0f ? 0.3f : 0.5f), y}, 0.07f));
  }
  return d;
}

float AbilityIconShapes::Finisher(Vector2 p) {
  // An ice crystal split by a crack.
  const float crystal =
      Polygon(p, {{0.0f, 0.95f}, {0.58f, 0.42f}, {0.58f, -0.42f}, {0.0f, -0.95f}, {-0.58f, -0.42f}, {-0.58f, 0.42f}});
  // The crack begins and ends at y 1 and -1, beyond the crystal's 0.95, so the cut goes right
  // through. The loop's 5 is the number of points here.
  const Vector2 crack[] = {{0.12f, 1.0f}, {-0.14f, 0.36f}, {0.16f, -0.02f}, {-0.1f, -0.42f}, {0.06f, -1.0f}};
  float c = 1e9f;
  for (int i = 0; i + 1 < 5; ++i) c = Union(c, Segment(p, crack[i], crack[i + 1], 0.075f));
  return Subtract(crystal, c);
}

float AbilityIconShapes::Buckshot(Vector2 p) {
  float d = Circle(p, {0, 0}, 0.24f);
  // Centres 0.58 apart with radius 0.24 leave a gap of 0.1, both to the middle pellet and between
  // neighbours.
  for (int k = 0; k < 6; ++k) d = Union(d, Circle(Rotate(p, 60.0f * static_cast<float>(k)), {0, 0.58f}, 0.24f));
  return d;
}

float AbilityIconShapes::DoubleTap(Vector2 p) {
  float d = 1e9f;
  for (float x : {-0.36f, 0.36f}) {
    const float shell = Union(BoxSpan(p, x - 0.26f, x + 0.26f, -0.5f, 0.72f, 0.1f),
                              BoxSpan(p, x - 0.3f, x + 0.3f, -0.9f, -0.56f, 0.04f));
    d = Union(d, Subtract(shell, BoxSpan(p, x - 0.4f, x + 0.4f, -0.56f, -0.5f)));
  }
  return d;
}

float AbilityIconShapes::SawDrone(Vector2 p) { return Saw(p, {0, 0}, 0.9f); }

float AbilityIconShapes::SawDrones(Vector2 p) {
  return Union(Saw(p, {-0.32f, 0.3f}, 0.62f), Saw(p, {0.46f, -0.46f}, 0.46f));
}

float AbilityIconShapes::CombatDrone(Vector2 p) {
  // The barrel starts inside the body and hangs between the lower rotors, whose rings come no
  // nearer to the middle than x 0.29.
  return Union(Quadcopter(p), Segment(p, {0, -0.15f}, {0, -0.62f}, 0.08f));
}

float AbilityIconShapes::AssaultDrone(Vector2 p) {
  // The circle trims the ring to 0.62..0.72 and takes away the inner ends of the bars, to clear
  // the middle for the drone.
  return Union(Scaled<&AbilityIconShapes::Quadcopter>(p, 0.72f), Subtract(Crosshair(p), Circle(p, {0, 0}, 0.62f)));
}

float AbilityIconShapes::Shrapnel(Vector2 p) {
  float d = Circle(p, {0, 0}, 0.34f);
  for (int k = 0; k < 8; ++k) {
    const Vector2 r = Rotate(p, 45.0f * static_cast<float>(k));
    // The base corners lie about 0.29 from the centre, inside the 0.34 disc, so the spikes grow
    // out of it without gaps.
    d = Union(d, Polygon(r, {{-0.12f, 0.26f}, {0.0f, 0.95f}, {0.12f, 0.26f}}));
  }
  return d;
}

float AbilityIconShapes::Cluster(Vector2 p) {
  float d = Circle(p, {0, 0.28f}, 0.4f);
  d = Union(d, BoxSpan(p, -0.12f, 0.12f, 0.62f, 0.8f, 0.03f));
  for (Vector2 c : {Vector2{-0.6f, -0.45f}, Vector2{0.0f, -0.68f}, Vector2{0.6f, -0.45f}})
    d = Union(d, Circle(p, c, 0.19f));
  return d;
}

float AbilityIconShapes::Stun(Vector2 p) { return Bolt(p); }

float AbilityIconShapes::StunUp(Vector2 p) {
  // At 0.66 the bolt's farthest corner is about 0.64 from the centre, well inside the ring.
  return Union(Scaled<&AbilityIconShapes::Bolt>(p, 0.66f), Annulus(p, {0, 0}, 0.78f, 0.92f));
}

float AbilityIconShapes::Freeze(Vector2 p) { return Snowflake(p); }

float AbilityIconShapes::FreezeArea(Vector2 p) {
  return Union(Scaled<&AbilityIconShapes::Snowflake>(p, 0.6f), Annulus(p, {0, 0}, 0.76f, 0.9f));
}

float AbilityIconShapes::Ricochet(Vector2 p) {
  const Vector2 points[] = {{-0.85f, -0.62f}, {-0.1f, 0.6f}, {0.56f, -0.3f}};
  // The bar is the surface hit: its lower edge at 0.72 lies just above the bend, whose stroke
  // reaches about 0.685.
  return Union(Zigzag(p, points, 3), BoxSpan(p, -0.5f, 0.3f, 0.72f, 0.86f));
}

float AbilityIconShapes::MultiRicochet(Vector2 p) {
  const Vector2 points[] = {{-0.92f, -0.5f}, {-0.5f, 0.55f}, {-0.05f, -0.55f}, {0.36f, 0.55f}, {0.66f, -0.2f}};
  return Zigzag(p, points, 5);
}

float AbilityIconShapes::Piercing(Vector2 p) {
  // The plates' opening is 0.22 to each side and the bullet 0.16, so a gap of 0.06 shows around
  // it.
  return Union(PiercedPlates(p, 0.1f, 0.1f, 1), Bullet(p, -0.92f, 0.95f, 0.16f));
}

float AbilityIconShapes::PiercingUp(Vector2 p) {
  return Union(PiercedPlates(p, -0.2f, 0.3f, 2), Bullet(p, -0.92f, 0.95f, 0.16f));
}

float AbilityIconShapes::Aimed(Vector2 p) { return Union(Crosshair(p), Circle(p, {0, 0}, 0.14f)); }

float AbilityIconShapes::AimedUp(Vector2 p) { return Union(Crosshair(p), Star(p - Vector2{0, -0.03f}, 0.42f, 0.18f)); }

float AbilityIconShapes::Regeneration(Vector2 p) {
  float d = Union(BoxSpan(p, -0.13f, 0.13f, -0.42f, 0.42f, 0.03f), BoxSpan(p, -0.42f, 0.42f, -0.13f, 0.13f, 0.03f));
  // A circling arrow, open at the upper right where its head points.
  float arc = Annulus(p, {0, 0}, 0.62f, 0.8f);
  arc = Subtract(arc, Polygon(p, {{0, 0}, {0.2f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.35f}}));
  // The arc is cut before it joins the plus; cutting afterwards would take a wedge out of the plus
  // too.
  d = Union(d, arc);
  return Union(d, Polygon(p, {{0.36f, 0.98f}, {0.72f, 0.38f}, {0.02f, 0.5f}}));
}

float AbilityIconShapes::Warhead(Vector2 p) {
  float d = BoxSpan(p, -0.24f, 0.24f, -0.6f, 0.3f, 0.03f);
  d = Union(d, Polygon(p, {{-0.24f, 0.28f}, {-0.15f, 0.68f}, {0.0f, 0.94f}, {0.15f, 0.68f}, {0.24f, 0.28f}}));
  d = Union(d, Polygon(p, {{-0.24f, -0.2f}, {-0.58f, -0.62f}, {-0.58f, -0.86f}, {-0.24f, -0.6f}}));
  // The left fin mirrored, with its corners listed the other way round so that both outlines run
  // counter-clockwise.
  d = Union(d, Polygon(p, {{0.24f, -0.2f}, {0.24f, -0.6f}, {0.58f, -0.86f}, {0.58f, -0.62f}}));
  return Subtract(d, BoxSpan(p, -0.3f, 0.3f, 0.1f, 0.16f));
}

float AbilityIconShapes::Armor(Vector2 p) {
  const float shield =
      Polygon(p, {{-0.76f, 0.82f}, {0.0f, 0.94f}, {0.76f, 0.82f}, {0.7f, 0.0f}, {0.0f, -0.94f}, {-0.7f, 0.0f}});
  const float inner =
      Polygon(p, {{-0.56f, 0.66f}, {0.0f, 0.76f}, {0.56f, 0.66f}, {0.5f, 0.04f}, {0.0f, -0.68f}, {-0.5f, 0.04f}});
  // The bar is taller than the shield; intersecting it with the inner outline stops it at the rim.
  return Union(Subtract(shield, inner), Intersect(inner, BoxSpan(p, -0.09f, 0.09f, -1.0f, 1.0f)));
}

float AbilityIconShapes::Rifling(Vector2 p) {
  float d = Bullet(p, -0.2f, 0.95f, 0.2f);
  for (float y : {-0.42f, 0.0f, 0.42f}) d = Union(d, Segment(p, {-0.92f, y}, {-0.42f, y}, 0.06f));
  return d;
}

float AbilityIconShapes::Experience(Vector2 p) {
  float d = 1e9f;
  for (float y : {-0.6f, -0.05f}) {
    d = Union(d, Segment(p, {-0.7f, y}, {0.0f, y + 0.6f}, 0.13f));
    d = Union(d, Segment(p, {0.0f, y + 0.6f}, {0.7f, y}, 0.13f));
  }
  return d;
}

float AbilityIconShapes::Squad(Vector2 p) {
  float d = 1e9f;
  const Vector2 heads[] = {{-0.56f, 0.2f}, {0.56f, 0.2f}, {0.0f, 0.34f}};
  for (int i = 0; i < 3; ++i) {
    const Vector2 h = heads[i];
    // The middle member comes last and is larger. The cuts below are sized to him: 0.33 around his
    // 0.25 head leaves a gap of 0.08.
    const float r = i == 2 ? 0.25f : 0.2f;
    float member =
        Union(Circle(p, h, r), BoxSpan(p, h.x - r * 1.5f, h.x + r * 1.5f, h.y - r * 4.0f, h.y - r * 1.25f, r * 0.9f));
    // The middle one stands in front: the others give way around him.
    if (i < 2)
      member = Subtract(member, Union(Circle(p, heads[2], 0.33f), BoxSpan(p, -0.46f, 0.46f, -1.0f, -0.01f, 0.28f)));
    d = Union(d, member);
  }
  return d;
}
