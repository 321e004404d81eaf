#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/math/Vector2.h"
#include "platform/render/Mesh.h"

// The procedural shapes the game is built from. Sizes are for a unit scale, centred on the origin
// unless noted; y is up. Shading is flat per face (low-poly), see FlatMeshBuilder; round shapes
// have 8 sides, few enough that thousands of figures stay cheap to draw.
enum class PrimitiveType : uint8_t {
  Box,       // 1 x 1 x 1
  Capsule,   // height 2 along y, diameter 1
  Cylinder,  // height 2 along y, diameter 1
  Sphere,    // diameter 1
  Plane,     // 1 x 1 in the x-z plane, facing up, one-sided
  Ring,      // flat annulus: outer diameter 1, inner 0.84, height 0.04 (zone rings)
  Cone,      // base diameter 1 at y = 0, apex at y = 1
  Disc,      // diameter 1 in the x-z plane, facing up, one-sided
  SoftDisc,  // a disc whose vertex alpha fades from 1 at the centre to 0 at the rim (blob shadows, glows)
  Count
};

class PrimitiveMeshes {
 public:
  // One shared mesh per type, built on first use. Do not change it; Create gives a private copy.
  static const std::shared_ptr<Mesh>& Get(PrimitiveType type);
  static std::shared_ptr<Mesh> Create(PrimitiveType type);

  static std::shared_ptr<Mesh> CreateRing(float innerRadius, float outerRadius, float height, int segments);
  // Revolves a profile of (radius, y) points about the y axis. Walking the profile in order, the
  // solid lies to the left when the radius axis points right and y up (top to bottom on the outside).
  // A point of radius 0 closes the surface there with a fan.
  static std::shared_ptr<Mesh> CreateRevolved(std::span<const Vector2> profile, int segments);
};
