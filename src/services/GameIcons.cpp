/*
 * Draws the game's icons as signed distance functions and registers them with the engine. Each
 * function takes a point and returns its distance to the icon's edge, negative inside and positive
 * outside, with y pointing up. Icons are built by uniting, subtracting and intersecting simple
 * shapes, so the order of steps matters: a part added after a cut is not cut by it. Register pairs
 * each sprite id with its function, including the ability icons drawn elsewhere.
 */
#include "services/GameIcons.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "platform/math/Mathf.h"
#include "platform/render/SpriteShapes.h"
#include "services/AbilityIconShapes.h"

namespace {

// Each icon is drawn in -1..1 and keeps a little margin for the soft edge, from the engine's
// distance primitives.
struct IconShapes : SpriteShapes {
  // Cranium and jaw are united first, then the eyes, nose and tooth gaps are cut out of the whole.
  static float Skull(Vector2 p) {
    float d = Union(Circle(p, {0, 0.18f}, 0.66f), BoxSpan(p, -0.38f, 0.38f, -0.78f, -0.2f, 0.1f));
    d = Subtract(d, Circle(p, {-0.26f, 0.1f}, 0.18f));
    d = Subtract(d, Circle(p, {0.26f, 0.1f}, 0.18f));
    d = Subtract(d, Polygon(p, {{0, -0.08f}, {0.1f, -0.3f}, {-0.1f, -0.3f}}));
    // Two slits, each 0.07 wide, run past the jaw's lower edge at -0.78 so that they open at the
    // bottom.
    for (float x : {-0.13f, 0.13f}) d = Subtract(d, BoxSpan(p, x - 0.035f, x + 0.035f, -0.9f, -0.5f));
    return d;
  }

  static float Coin(Vector2 p) {
    // The ring between radii 0.62 and 0.71 is cut as a groove, which leaves a rim outside it and a
    // face inside.
    float d = Subtract(Circle(p, {0, 0}, 0.88f), Annulus(p, {0, 0}, 0.62f, 0.71f));
    return Subtract(d, BoxSpan(p, -0.09f, 0.09f, -0.34f, 0.34f, 0.04f));
  }

  static float Token(Vector2 p) {
    float d = Hexagon(p, 0.9f);
    // Negating the smaller hexagon selects everything outside it, so the intersection is a
    // hexagonal band between 0.6 and 0.72, and that band is cut away.
    d = Subtract(d, Intersect(Hexagon(p, 0.72f), -Hexagon(p, 0.6f)));
    return Subtract(d, Star(p, 0.42f, 0.19f));
  }

  // The point is moved and divided by 1.6 to enter the heart's own space, which draws it 1.6 times
  // larger. The result is multiplied by 1.6 to turn it back into icon units; otherwise the soft
  // edge would have the wrong width.
  static float HeartIcon(Vector2 p) { return Heart((p - Vector2{0, -0.82f}) * (1.0f / 1.6f)) * 1.6f; }

  static float Magnet(Vector2 p) {
    const Vector2 c{0, 0.12f};
    // The term c.y - p.y is negative above the centre, so it keeps only the upper half of the
    // ring.
    float arc = Intersect(Annulus(p, c, 0.3f, 0.8f), c.y - p.y);
    // The legs reach up to 0.13, just past the arc's cut at 0.12, so no seam shows between them.
    float legs = Union(BoxSpan(p, -0.8f, -0.3f, -0.78f, 0.13f), BoxSpan(p, 0.3f, 0.8f, -0.78f, 0.13f));
    float d = Union(arc, legs);
    // One wide bar cuts both legs at once and sets their tips apart.
    return Subtract(d, BoxSpan(p, -0.9f, 0.9f, -0.47f, -0.4f));
  }

  static float StarIcon(Vector2 p) { return Star(p - Vector2{0, -0.06f}, 0.95f, 0.42f); }
  static float StarOutline(Vector2 p) {
    const float d = StarIcon(p);
    // Adding 0.17 shrinks the star by that much, and subtracting the smaller star leaves a band
    // along the edge. At d = -0.1 the inner value is 0.07, so the point stays inside; at d = -0.3
    // it is -0.13, so the point is cut out.
    return Subtract(d, d + 0.17f);
  }

  static float Arrow(Vector2 p) {
    // The shaft ends at 0.05, slightly inside the head whose base is at 0, so the two join without
    // a gap.
    return Union(Polygon(p, {{-0.75f, 0.0f}, {0.0f, 0.85f}, {0.75f, 0.0f}}), BoxSpan(p, -0.26f, 0.26f, -0.85f, 0.05f));
  }

  static float Lock(Vector2 p) {
    const Vector2 c{0, 0.28f};
    // The shackle is an upper half ring with two straight legs that run down into the body, whose
    // top is at 0.05.
    float shackle = Union(Intersect(Annulus(p, c, 0.28f, 0.46f), c.y - p.y),
                          Union(BoxSpan(p, -0.46f, -0.28f, -0.1f, 0.29f), BoxSpan(p, 0.28f, 0.46f, -0.1f, 0.29f)));
    float d = Union(BoxSpan(p, -0.66f, 0.66f, -0.88f, 0.05f, 0.12f), shackle);
    return Subtract(d, Union(Circle(p, {0, -0.3f}, 0.13f), BoxSpan(p, -0.05f, 0.05f, -0.62f, -0.3f)));
  }

  static float Gear(Vector2 p) {
    constexpr int teeth = 8;
    const float sector = 360.0f / teeth;
    // With x as the first argument, the angle is measured from the upward axis, where the one
    // drawn tooth stands.
    float angle = std::atan2(p.x, p.y) * Mathf::Rad2Deg;
    // Rounds to the nearest tooth: a point at 50 degrees gives 50 / 45 = 1.11, so tooth 1 at 45
    // degrees. Turning the point by that angle lets a single upright tooth serve for all eight.
    angle = std::round(angle / sector) * sector;
    const Vector2 q = Rotate(p, angle);
    // The tooth starts at 0.4, well inside the disc of radius 0.64, so its root is hidden.
    float d = Union(Circle(p, {0, 0}, 0.64f), BoxSpan(q, -0.15f, 0.15f, 0.4f, 0.92f, 0.04f));
    return Subtract(d, Circle(p, {0, 0}, 0.27f));
  }

  static float Pause(Vector2 p) {
    return Union(BoxSpan(p, -0.55f, -0.17f, -0.75f, 0.75f, 0.06f), BoxSpan(p, 0.17f, 0.55f, -0.75f, 0.75f, 0.06f));
  }

  static float Play(Vector2 p) { return Polygon(p, {{-0.52f, -0.8f}, {-0.52f, 0.8f}, {0.82f, 0.0f}}); }

  static float Speed(Vector2 p) {
    // A huge starting distance means "no shape yet", so the first union yields the first stroke
    // alone.
    float d = 1e9f;
    for (float x : {-0.42f, 0.28f}) {
      d = Union(d, Segment(p, {x - 0.32f, 0.62f}, {x + 0.26f, 0.0f}, 0.14f));
      d = Union(d, Segment(p, {x + 0.26f, 0.0f}, {x - 0.32f, -0.62f}, 0.14f));
    }
    return d;
  }

  static float Cross(Vector2 p) {
    return Union(Segment(p, {-0.62f, -0.62f}, {0.62f, 0.62f}, 0.17f),
                 Segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.17f));
  }

  static float Check(Vector2 p) {
    // Both strokes share the end point (-0.22, -0.46), which closes the corner of the tick.
    return Union(Segment(p, {-0.68f, 0.02f}, {-0.22f, -0.46f}, 0.16f),
                 Segment(p, {-0.22f, -0.46f}, {0.72f, 0.56f}, 0.16f));
  }

  static float Pistol(Vector2 p) {
    float d = BoxSpan(p, -0.72f, 0.78f, 0.1f, 0.46f, 0.05f);
    d = Union(d, Polygon(p, {{-0.72f, 0.12f}, {-0.28f, 0.12f}, {-0.44f, -0.72f}, {-0.88f, -0.72f}}));
    // The term p.y - 0.1 is negative below 0.1, so only the lower part of the ring remains as the
    // trigger guard.
    d = Union(d, Intersect(Annulus(p, {-0.06f, 0.08f}, 0.12f, 0.2f), p.y - 0.1f));
    return Subtract(d, BoxSpan(p, 0.55f, 0.92f, 0.36f, 0.5f));
  }

  static float Shotgun(Vector2 p) {
    float d = BoxSpan(p, -0.2f, 0.96f, 0.1f, 0.24f, 0.03f);
    d = Union(d, BoxSpan(p, 0.18f, 0.6f, -0.1f, 0.1f, 0.05f));
    d = Union(d, BoxSpan(p, -0.48f, -0.08f, -0.06f, 0.26f, 0.03f));
    // The stock's front edge at -0.46 lies inside the receiver, which begins at -0.48.
    d = Union(d, Polygon(p, {{-0.46f, 0.24f}, {-0.46f, -0.04f}, {-0.96f, -0.34f}, {-0.96f, 0.06f}}));
    return Union(d, Polygon(p, {{-0.4f, -0.04f}, {-0.24f, -0.04f}, {-0.32f, -0.34f}, {-0.46f, -0.34f}}));
  }

  static float Automat(Vector2 p) {
    float d = BoxSpan(p, -0.52f, 0.52f, -0.02f, 0.28f, 0.04f);
    d = Union(d, BoxSpan(p, 0.5f, 0.96f, 0.08f, 0.18f));
    d = Union(d, Polygon(p, {{0.04f, 0.0f}, {0.3f, 0.0f}, {0.42f, -0.62f}, {0.18f, -0.66f}}));
    d = Union(d, Polygon(p, {{-0.34f, 0.0f}, {-0.12f, 0.0f}, {-0.22f, -0.46f}, {-0.44f, -0.46f}}));
    d = Union(d, BoxSpan(p, -0.96f, -0.5f, -0.06f, 0.2f, 0.05f));
    return Union(d, BoxSpan(p, -0.3f, 0.1f, 0.28f, 0.38f, 0.03f));
  }

  static float Grenade(Vector2 p) {
    float body = Circle(p, {0, -0.2f}, 0.6f);
    body = Subtract(body, BoxSpan(p, -0.7f, 0.7f, -0.23f, -0.17f));
    body = Subtract(body, BoxSpan(p, -0.03f, 0.03f, -0.9f, 0.45f));
    // The cap is added after the grooves are cut; the vertical groove reaches 0.45 and would
    // otherwise notch the cap, which starts at 0.38.
    float d = Union(body, BoxSpan(p, -0.22f, 0.22f, 0.38f, 0.62f, 0.04f));
    d = Union(d, Segment(p, {0.12f, 0.6f}, {0.5f, 0.22f}, 0.07f));
    return Union(d, Annulus(p, {-0.36f, 0.62f}, 0.1f, 0.17f));
  }

  static float Rifle(Vector2 p) {
    float d = BoxSpan(p, -0.1f, 0.98f, 0.04f, 0.13f);
    d = Union(d, BoxSpan(p, -0.52f, 0.08f, -0.06f, 0.18f, 0.03f));
    d = Union(d, BoxSpan(p, -0.38f, 0.18f, 0.26f, 0.42f, 0.07f));
    // This small block bridges the space between the body, which ends at 0.18, and the scope,
    // which begins at 0.26.
    d = Union(d, BoxSpan(p, -0.14f, -0.06f, 0.16f, 0.28f));
    d = Union(d, Polygon(p, {{-0.5f, 0.16f}, {-0.5f, -0.06f}, {-0.98f, -0.3f}, {-0.98f, 0.08f}}));
    return Union(d, Polygon(p, {{-0.42f, -0.04f}, {-0.26f, -0.04f}, {-0.34f, -0.36f}, {-0.48f, -0.36f}}));
  }

  static float Car(Vector2 p) {
    float d = BoxSpan(p, -0.92f, 0.92f, -0.38f, 0.06f, 0.12f);
    d = Union(d, Polygon(p, {{-0.56f, 0.0f}, {-0.34f, 0.46f}, {0.3f, 0.46f}, {0.62f, 0.0f}}));
    d = Subtract(d, Polygon(p, {{-0.42f, 0.08f}, {-0.28f, 0.36f}, {-0.05f, 0.36f}, {-0.05f, 0.08f}}));
    d = Subtract(d, Polygon(p, {{0.04f, 0.08f}, {0.04f, 0.36f}, {0.26f, 0.36f}, {0.46f, 0.08f}}));
    for (float x : {-0.52f, 0.52f}) {
      // A wheel arch of radius 0.3 is cut first and a wheel of 0.22 put back, leaving a gap of
      // 0.08 around it. In the other order the cut would remove the wheel.
      d = Subtract(d, Circle(p, {x, -0.4f}, 0.3f));
      d = Union(d, Circle(p, {x, -0.4f}, 0.22f));
    }
    return d;
  }

  static float Flag(Vector2 p) {
    float d = BoxSpan(p, -0.74f, -0.6f, -0.9f, 0.88f, 0.04f);
    return Union(
        d, Polygon(p, {{-0.6f, 0.86f}, {0.2f, 0.72f}, {0.8f, 0.78f}, {0.8f, 0.06f}, {0.2f, 0.0f}, {-0.6f, 0.14f}}));
  }

  static float Person(Vector2 p) {
    float d = Circle(p, {0, 0.46f}, 0.3f);
    // The box reaches down to -1.3 but is cut flat at -0.86, above its rounded lower corners, so
    // only the shoulders look round.
    const float body = Intersect(BoxSpan(p, -0.62f, 0.62f, -1.3f, 0.05f, 0.4f), -0.86f - p.y);
    // Cutting a circle of 0.38 around a head of 0.3 leaves a gap of 0.08 between head and body.
    return Union(d, Subtract(body, Circle(p, {0, 0.46f}, 0.38f)));
  }
};

}  // namespace

void GameIcons::Register() {
  // Each row carries its own id, so the order of rows does not matter, but each id needs exactly
  // one row.
  const std::pair<UiSprite, SpriteIcons::Shape> icons[] = {
      {Skull, &IconShapes::Skull},
      {Coin, &IconShapes::Coin},
      {Token, &IconShapes::Token},
      {Heart, &IconShapes::HeartIcon},
      {Magnet, &IconShapes::Magnet},
      {Star, &IconShapes::StarIcon},
      {StarOutline, &IconShapes::StarOutline},
      {Arrow, &IconShapes::Arrow},
      {Lock, &IconShapes::Lock},
      {Gear, &IconShapes::Gear},
      {Pause, &IconShapes::Pause},
      {Play, &IconShapes::Play},
      {Speed, &IconShapes::Speed},
      {Cross, &IconShapes::Cross},
      {Check, &IconShapes::Check},
      {Pistol, &IconShapes::Pistol},
      {Shotgun, &IconShapes::Shotgun},
      {Automat, &IconShapes::Automat},
      {Grenade, &IconShapes::Grenade},
      {Rifle, &IconShapes::Rifle},
      {Car, &IconShapes::Car},
      {Flag, &IconShapes::Flag},
      {Person, &IconShapes::Person},
      {Knockback, &AbilityIconShapes::Knockback},
      {Finisher, &AbilityIconShapes::Finisher},
      {Buckshot, &AbilityIconShapes::Buckshot},
      {DoubleTap, &AbilityIconShapes::DoubleTap},
      {SawDrone, &AbilityIconShapes::SawDrone},
      {SawDrones, &AbilityIconShapes::SawDrones},
      {CombatDrone, &AbilityIconShapes::CombatDrone},
      {AssaultDrone, &AbilityIconShapes::AssaultDrone},
      {Shrapnel, &AbilityIconShapes::Shrapnel},
      {Cluster, &AbilityIconShapes::Cluster},
      {Stun, &AbilityIconShapes::Stun},
      {StunUp, &AbilityIconShapes::StunUp},
      {Freeze, &AbilityIconShapes::Freeze},
      {FreezeArea, &AbilityIconShapes::FreezeArea},
      {Ricochet, &AbilityIconShapes::Ricochet},
      {MultiRicochet, &AbilityIconShapes::MultiRicochet},
      {Piercing, &AbilityIconShapes::Piercing},
      {PiercingUp, &AbilityIconShapes::PiercingUp},
      {Aimed, &AbilityIconShapes::Aimed},
      {AimedUp, &AbilityIconShapes::AimedUp},
      {Regeneration, &AbilityIconShapes::Regeneration},
      {Warhead, &AbilityIconShapes::Warhead},
      {Armor, &AbilityIconShapes::Armor},
      {Rifling, &AbilityIconShapes::Rifling},
      {Experience, &AbilityIconShapes::Experience},
      {Squad, &AbilityIconShapes::Squad},
  };
  // Stops the build when the number of rows differs from kCount. It compares counts only, so an id
  // listed twice in place of another would pass.
  static_assert(std::size(icons) == kCount);
  for (const auto& [icon, shape] : icons) SpriteIcons::Register(icon, shape);
}
