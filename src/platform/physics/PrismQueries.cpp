/*
 * Treats a prism as two independent ranges, its outline on the plane and its span in height. A ray
 * is cut against each on its own, giving two intervals of distance along the ray, and the hit is
 * the later of the two entries, provided it comes no later than the earlier exit. The distance
 * query leaves height out. A shape that isn't a circle is cast to a polygon unchecked, so callers
 * must pass no other kind.
 */
#include "platform/physics/PrismQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace PrismQueries {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The interval [enter, exit] of ray distances over which the ray's ground track lies inside the
// shape, and the outward normal at enter. A vertical ray lies inside for all distances or none.
bool PlanarInterval(const b2Fixture& fixture, const Ray3& ray, float& enter, float& exit, b2Vec2& normal) {
  const b2Transform& xf = fixture.GetBody()->GetTransform();
  const b2Vec2 p0(ray.origin.x, ray.origin.z);
  const b2Vec2 v(ray.direction.x, ray.direction.z);
  const b2Shape* shape = fixture.GetShape();

  if (shape->GetType() == b2Shape::e_circle) {
    const auto* circle = static_cast<const b2CircleShape*>(shape);
    b2Vec2 c = b2Mul(xf, circle->m_p);
    float r = circle->m_radius;
    b2Vec2 s = p0 - c;
    // The direction is unit length in 3D, so its ground part is shorter on a sloped ray. Keeping a
    // in the quadratic makes the roots distances along the 3D ray: with a ground part of 0.5, a
    // circle straight ahead whose edge is 2 away is entered at 4.
    float a = b2Dot(v, v);
    float cc = b2Dot(s, s) - r * r;
    if (a <= 0.0f) {
      if (cc > 0.0f) return false;
      enter = -kInfinity;
      exit = kInfinity;
      return true;
    }
    float b = b2Dot(s, v);
    float disc = b * b - a * cc;
    if (disc < 0.0f) return false;
    float root = std::sqrt(disc);
    enter = (-b - root) / a;
    exit = (-b + root) / a;
    normal = s + enter * v;
    normal.Normalize();
    return true;
  }

  // Convex polygon: clip the line against each edge's half-plane, in the body's frame.
  const auto* polygon = static_cast<const b2PolygonShape*>(shape);
  b2Vec2 lp = b2MulT(xf.q, p0 - xf.p);
  b2Vec2 lv = b2MulT(xf.q, v);
  enter = -kInfinity;
  exit = kInfinity;
  int entering = -1;
  for (int32 i = 0; i < polygon->m_count; ++i) {
    float numerator = b2Dot(polygon->m_normals[i], polygon->m_vertices[i] - lp);
    float denominator = b2Dot(polygon->m_normals[i], lv);
    // The track runs parallel to this edge, so a negative numerator puts all of it outside. A
    // vertical ray takes this branch for every edge.
    if (denominator == 0.0f) {
      if (numerator < 0.0f) return false;
      continue;
    }
    float t = numerator / denominator;
    if (denominator < 0.0f) {
      if (t > enter) {
        enter = t;
        entering = i;
      }
    } else if (t < exit) {
      exit = t;
    }
    if (exit < enter) return false;
  }
  // With no entering edge the ray is vertical and enter is still minus infinity, so RayEnter picks
  // the height normal and never reads this one.
  if (entering >= 0) normal = b2Mul(xf.q, polygon->m_normals[entering]);
  return true;
}

float SegmentDistance(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
  b2Vec2 ab = b - a;
  float t = std::clamp(b2Dot(p - a, ab) / std::max(b2Dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return b2Distance(p, a + t * ab);
}

}  // namespace

bool RayEnter(const b2Fixture& fixture, float bottom, float top, const Ray3& ray, float& distance,
              Vector3& normal) {
  float heightEnter = -kInfinity;
  float heightExit = kInfinity;
  if (ray.direction.y != 0.0f) {
    heightEnter = (bottom - ray.origin.y) / ray.direction.y;
    heightExit = (top - ray.origin.y) / ray.direction.y;
    // A descending ray meets the top first: straight down from y 5 onto a span of 0 to 2, the
    // values 5 and 3 become 3 and 5.
    if (heightEnter > heightExit) std::swap(heightEnter, heightExit);
  } else if (ray.origin.y < bottom || ray.origin.y > top) {
    return false;
  }

  float planeEnter = 0.0f;
  float planeExit = 0.0f;
  b2Vec2 planeNormal(0.0f, 0.0f);
  if (!PlanarInterval(fixture, ray, planeEnter, planeExit, planeNormal)) return false;

  float enter = std::max(planeEnter, heightEnter);
  float exit = std::min(planeExit, heightExit);
  if (enter > exit || enter < 0.0f || enter > ray.length) return false;
  distance = enter;
  if (planeEnter >= heightEnter) {
    normal = {planeNormal.x, 0.0f, planeNormal.y};
  } else {
    normal = {0.0f, ray.direction.y > 0.0f ? -1.0f : 1.0f, 0.0f};
  }
  return true;
}

float PlanarDistance(const b2Fixture& fixture, b2Vec2 point) {
  const b2Transform& xf = fixture.GetBody()->GetTransform();
  const b2Shape* shape = fixture.GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    const auto* circle = static_cast<const b2CircleShape*>(shape);
    return std::max(b2Distance(point, b2Mul(xf, circle->m_p)) - circle->m_radius, 0.0f);
  }
  const auto* polygon = static_cast<const b2PolygonShape*>(shape);
  // The body transform keeps lengths, so a distance measured in the body's frame needs no
  // conversion back.
  b2Vec2 lp = b2MulT(xf, point);
  bool inside = true;
  for (int32 i = 0; i < polygon->m_count && inside; ++i)
    inside = b2Dot(polygon->m_normals[i], lp - polygon->m_vertices[i]) <= 0.0f;
  if (inside) return 0.0f;
  float best = kInfinity;
  for (int32 i = 0; i < polygon->m_count; ++i) {
    int32 j = i + 1 < polygon->m_count ? i + 1 : 0;
    best = std::min(best, SegmentDistance(lp, polygon->m_vertices[i], polygon->m_vertices[j]));
  }
  return best;
}

}  // namespace PrismQueries
