#pragma once

#include <initializer_list>

#include "platform/math/Vector2.h"
#include "platform/ui/UiDrawList.h"

// Sprites as signed distance fields: a distance is negative inside the shape, positive outside, in
// the units of p (y up). Distance(sprite, p) covers p in the square -1..1. The basic sprites
// (Solid, RoundedRect, Circle, Ring, Gradient) keep their proportions in any rectangle, so the
// shader draws those itself; icons (SpriteIcons) come from the sprite atlas, and IsIcon tells the
// two groups apart. The primitives and their combinations are what icon shapes are built from.
class SpriteShapes {
 public:
  static bool IsIcon(UiSprite sprite) { return sprite >= UiSprite::FirstIcon; }
  // A basic sprite's distance, or a registered icon's (1, outside, for an icon without a shape).
  static float Distance(UiSprite sprite, Vector2 p);

  static float Union(float a, float b);
  static float Subtract(float a, float b);  // a without b
  static float Intersect(float a, float b);
  // p turned counter-clockwise by `degrees` about the origin.
  static Vector2 Rotate(Vector2 p, float degrees);

  static float Circle(Vector2 p, Vector2 centre, float radius);
  static float Annulus(Vector2 p, Vector2 centre, float inner, float outer);
  // A box given by its centre and half sizes, with corners rounded by `corner`.
  static float Box(Vector2 p, Vector2 centre, Vector2 half, float corner = 0.0f);
  // A box from x0 to x1 and y0 to y1, with corners rounded by `corner`.
  static float BoxSpan(Vector2 p, float x0, float x1, float y0, float y1, float corner = 0.0f);
  // A stroke of the given half width from a to b, with round ends.
  static float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
  // A convex or concave simple polygon.
  static float Polygon(Vector2 p, std::initializer_list<Vector2> points);
  // A regular star of five points, one up, with outer radius r and inner radius ri.
  static float Star(Vector2 p, float r, float ri);
  // A regular hexagon of radius r with a flat top.
  static float Hexagon(Vector2 p, float r);
  // The classic heart: the lobes on top, the point at the origin; about 1.2 x 1.1 from the origin up.
  static float Heart(Vector2 p);
};
