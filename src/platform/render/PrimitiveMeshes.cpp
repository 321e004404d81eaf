/*
 * Builds the stock shapes in code. The round solids are profiles of (radius, height) points that
 * CreateRevolved sweeps around the y axis; the box, plane and hard disc are laid out face by face,
 * and the soft disc fills a Mesh directly because it needs shared vertices. Get builds a shape on
 * first request and hands out the same mesh from then on, so editing that mesh changes it for
 * everyone who uses it.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/render/FlatMeshBuilder.h"

namespace {

constexpr int kRoundSegments = 8;
constexpr int kSphereRings = 4;  // an even count keeps an equator at the full radius
constexpr int kCapsuleCapRings = 2;

Vector3 OnCircle(float radius, float y, int segment, int segments) {
  // The last segment wraps to the first and gets exactly the same point, so rounding leaves no gap
  // at the seam.
  segment %= segments;
  const float angle = 2.0f * Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
  // Segment 0 lies on +z and the angle grows towards +x: with 8 segments, segment 2 is at (radius,
  // y, 0). The winding of the shapes below depends on this direction.
  return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

std::shared_ptr<Mesh> BuildBox() {
  FlatMeshBuilder b;
  // Each face: normal n and tangents s, t with Cross(s, t) = n.
  const Vector3 x = Vector3::right(), y = Vector3::up(), z = Vector3::forward();
  const std::array<std::array<Vector3, 3>, 6> faces = {
      {{x, y, z}, {-x, z, y}, {y, z, x}, {-y, x, z}, {z, x, y}, {-z, y, x}}};
  for (const auto& f : faces) {
    // Halving normal and tangents puts the corners at 0.5 either side of the origin, a box of edge
    // 1.
    Vector3 c = f[0] * 0.5f, s = f[1] * 0.5f, t = f[2] * 0.5f;
    b.AddQuad(c - s - t, c + s - t, c + s + t, c - s + t);
  }
  return b.Build();
}

std::shared_ptr<Mesh> BuildPlane() {
  FlatMeshBuilder b;
  // Wound to face up; seen from below it is culled.
  b.AddQuad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
  return b.Build();
}

std::shared_ptr<Mesh> BuildDisc(bool soft) {
  constexpr int segments = 24;
  if (!soft) {
    FlatMeshBuilder b;
    for (int i = 0; i < segments; ++i)
      b.AddTriangle(Vector3::zero(), OnCircle(0.5f, 0, i, segments), OnCircle(0.5f, 0, i + 1, segments));
    return b.Build();
  }
  // Rings of shared vertices so that the alpha interpolates smoothly.
  constexpr std::array<std::pair<float, float>, 3> rings = {{{0.22f, 0.8f}, {0.38f, 0.4f}, {0.5f, 0.0f}}};
  std::vector<Vector3> vertices{Vector3::zero()};
  std::vector<Color> colors{Color::white()};
  std::vector<uint32_t> triangles;
  for (auto [radius, alpha] : rings)
    for (int i = 0; i < segments; ++i) {
      vertices.push_back(OnCircle(radius, 0, i, segments));
      colors.push_back(Color::white().WithAlpha(alpha));
    }
  // Vertex 0 is the centre, and the rings follow with 24 vertices each. The modulo closes a ring:
  // ring 1 at i = 24 gives 1 + 24 + 0 = 25, its first vertex.
  auto ringVertex = [](int ring, int i) { return static_cast<uint32_t>(1 + ring * segments + (i % segments)); };
  for (int i = 0; i < segments; ++i) {
    triangles.insert(triangles.end(), {0u, ringVertex(0, i), ringVertex(0, i + 1)});
    for (int r = 0; r + 1 < static_cast<int>(rings.size()); ++r) {
      const uint32_t a = ringVertex(r, i), b = ringVertex(r + 1, i), c = ringVertex(r + 1, i + 1),
                     d = ringVertex(r, i + 1);
      // The quad between two rings as two triangles, wound like the centre fan so that both face
      // up.
      triangles.insert(triangles.end(), {a, b, c, a, c, d});
    }
  }
  auto mesh = std::make_shared<Mesh>();
  // Positions go in first, since the other setters check their sizes and indices against them.
  mesh->SetVertices(vertices);
  mesh->SetNormals(std::vector<Vector3>(vertices.size(), Vector3::up()));
  mesh->SetColors(colors);
  mesh->SetTriangles(triangles);
  return mesh;
}

// Points on an arc from top to bottom, with the angle measured from +y. A full sphere of radius
// 0.5 in 4 rings steps by 45 degrees, giving radii 0, 0.354, 0.5, 0.354 and 0.
std::vector<Vector2> SphereProfile(float radius, float centerY, int rings, float fromAngle, float toAngle) {
  std::vector<Vector2> profile;
  for (int i = 0; i <= rings; ++i) {
    const float phi = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(rings);
    float r = radius * std::sin(phi);
    // The sine of a float PI is not quite 0; snapping puts the pole exactly on the axis.
    if (std::fabs(r) < 1e-6f) r = 0.0f;
    profile.push_back({r, centerY + radius * std::cos(phi)});
  }
  return profile;
}

std::shared_ptr<Mesh> BuildCapsule() {
  // The upper cap ends at (0.5, 0.5) and the lower one starts at (0.5, -0.5), so joining the lists
  // makes the straight side between them. The capsule reaches from y = -1 to 1.
  std::vector<Vector2> profile = SphereProfile(0.5f, 0.5f, kCapsuleCapRings, 0.0f, Mathf::PI * 0.5f);
  std::vector<Vector2> bottom = SphereProfile(0.5f, -0.5f, kCapsuleCapRings, Mathf::PI * 0.5f, Mathf::PI);
  profile.insert(profile.end(), bottom.begin(), bottom.end());
  return PrimitiveMeshes::CreateRevolved(profile, kRoundSegments);
}

}  // namespace

// Joins each pair of neighbouring profile points with a band of quads. The profile has to run down
// the outside, as from (0.5, 1) to (0.5, -1), for the faces to point outwards; reversed, they
// point at the axis. Fewer than two points give no faces, and fewer than 3 segments are raised to
// 3.
std::shared_ptr<Mesh> PrimitiveMeshes::CreateRevolved(std::span<const Vector2> profile, int segments) {
  FlatMeshBuilder b;
  segments = segments < 3 ? 3 : segments;
  for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
    const Vector2 upper = profile[p], lower = profile[p + 1];
    for (int i = 0; i < segments; ++i)
      b.AddQuad(OnCircle(lower.x, lower.y, i, segments), OnCircle(lower.x, lower.y, i + 1, segments),
                OnCircle(upper.x, upper.y, i + 1, segments), OnCircle(upper.x, upper.y, i, segments));
  }
  return b.Build();
}

std::shared_ptr<Mesh> PrimitiveMeshes::CreateRing(float innerRadius, float outerRadius, float height, int segments) {
  const float h = height * 0.5f;
  // The first point is repeated at the end to close the cross-section: outer wall, underside,
  // inner wall, top. This order turns all four faces away from the solid.
  const std::array<Vector2, 5> profile = {
      {{outerRadius, h}, {outerRadius, -h}, {innerRadius, -h}, {innerRadius, h}, {outerRadius, h}}};
  return CreateRevolved(profile, segments);
}

std::shared_ptr<Mesh> PrimitiveMeshes::Create(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return BuildBox();
    case PrimitiveType::Capsule: return BuildCapsule();
    case PrimitiveType::Cylinder: {
      // Starting and ending on the axis adds the two caps; the height is 2.
      const std::array<Vector2, 4> profile = {{{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}}};
      return CreateRevolved(profile, kRoundSegments);
    }
    case PrimitiveType::Sphere:
      return CreateRevolved(SphereProfile(0.5f, 0, kSphereRings, 0, Mathf::PI), kRoundSegments);
    case PrimitiveType::Plane: return BuildPlane();
    case PrimitiveType::Ring: return CreateRing(0.42f, 0.5f, 0.04f, 32);
    case PrimitiveType::Cone: {
      // The base lies at y = 0 and the tip at y = 1, so the cone stands on its origin instead of
      // being centred on it.
      const std::array<Vector2, 3> profile = {{{0, 1}, {0.5f, 0}, {0, 0}}};
      return CreateRevolved(profile, kRoundSegments);
    }
    case PrimitiveType::Disc: return BuildDisc(false);
    case PrimitiveType::SoftDisc: return BuildDisc(true);
    case PrimitiveType::Count: break;
  }
  return std::make_shared<Mesh>();
}

const std::shared_ptr<Mesh>& PrimitiveMeshes::Get(PrimitiveType type) {
  // The extra slot makes Count a valid index too; it receives the empty mesh that Create returns
  // for it.
  static std::array<std::shared_ptr<Mesh>, static_cast<std::size_t>(PrimitiveType::Count) + 1> shared;
  auto& slot = shared[static_cast<std::size_t>(type)];
  if (!slot) slot = Create(type);
  return slot;
}
