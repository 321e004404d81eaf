#include "platform/render/PrimitiveMeshes.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kRoundSegments = 12;
constexpr int kSphereRings = 6;
constexpr int kCapsuleCapRings = 3;

// Collects flat-shaded faces: every face gets its own vertices carrying the face's normal.
class FlatBuilder {
 public:
  void Triangle(Vector3 a, Vector3 b, Vector3 c) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    if (n.sqrMagnitude() < 1e-14f) return;
    AddFace({a, b, c}, n.normalized());
  }
  // a, b, c, d clockwise seen from the front; split along a-c. Degenerate corners collapse into a triangle.
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    auto same = [](Vector3 p, Vector3 q) { return (p - q).sqrMagnitude() < 1e-12f; };
    if (same(a, b) || same(b, c)) return Triangle(a, c, d);
    if (same(c, d) || same(d, a)) return Triangle(a, b, c);
    Vector3 n = Vector3::Cross(b - a, c - a) + Vector3::Cross(c - a, d - a);
    if (n.sqrMagnitude() < 1e-14f) return;
    n = n.normalized();
    const auto base = static_cast<uint32_t>(_vertices.size());
    for (Vector3 p : {a, b, c, d}) {
      _vertices.push_back(p);
      _normals.push_back(n);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _triangles.push_back(base + i);
  }
  std::shared_ptr<Mesh> Build() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(_vertices);
    mesh->SetNormals(_normals);
    mesh->SetTriangles(_triangles);
    return mesh;
  }

 private:
  void AddFace(std::array<Vector3, 3> corners, Vector3 n) {
    auto base = static_cast<uint32_t>(_vertices.size());
    for (Vector3 p : corners) {
      _vertices.push_back(p);
      _normals.push_back(n);
      _triangles.push_back(base++);
    }
  }

  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<uint32_t> _triangles;
};

Vector3 OnCircle(float radius, float y, int segment, int segments) {
  const float angle = 2.0f * Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
  return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

std::shared_ptr<Mesh> BuildBox() {
  FlatBuilder b;
  // Each face: normal n and tangents s, t with Cross(s, t) = n.
  const Vector3 x = Vector3::right(), y = Vector3::up(), z = Vector3::forward();
  const std::array<std::array<Vector3, 3>, 6> faces = {{{x, y, z}, {-x, z, y}, {y, z, x},
                                                        {-y, x, z}, {z, x, y}, {-z, y, x}}};
  for (const auto& f : faces) {
    Vector3 c = f[0] * 0.5f, s = f[1] * 0.5f, t = f[2] * 0.5f;
    b.Quad(c - s - t, c + s - t, c + s + t, c - s + t);
  }
  return b.Build();
}

std::shared_ptr<Mesh> BuildPlane() {
  FlatBuilder b;
  b.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
  return b.Build();
}

std::shared_ptr<Mesh> BuildDisc(bool soft) {
  constexpr int segments = 24;
  if (!soft) {
    FlatBuilder b;
    for (int i = 0; i < segments; ++i)
      b.Triangle(Vector3::zero(), OnCircle(0.5f, 0, i, segments), OnCircle(0.5f, 0, i + 1, segments));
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
  auto ringVertex = [](int ring, int i) { return static_cast<uint32_t>(1 + ring * segments + (i % segments)); };
  for (int i = 0; i < segments; ++i) {
    triangles.insert(triangles.end(), {0u, ringVertex(0, i), ringVertex(0, i + 1)});
    for (int r = 0; r + 1 < static_cast<int>(rings.size()); ++r) {
      const uint32_t a = ringVertex(r, i), b = ringVertex(r + 1, i), c = ringVertex(r + 1, i + 1),
                     d = ringVertex(r, i + 1);
      triangles.insert(triangles.end(), {a, b, c, a, c, d});
    }
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(vertices);
  mesh->SetNormals(std::vector<Vector3>(vertices.size(), Vector3::up()));
  mesh->SetColors(colors);
  mesh->SetTriangles(triangles);
  return mesh;
}

std::vector<Vector2> SphereProfile(float radius, float centerY, int rings, float fromAngle, float toAngle) {
  std::vector<Vector2> profile;
  for (int i = 0; i <= rings; ++i) {
    const float phi = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(rings);
    float r = radius * std::sin(phi);
    if (std::fabs(r) < 1e-6f) r = 0.0f;
    profile.push_back({r, centerY + radius * std::cos(phi)});
  }
  return profile;
}

std::shared_ptr<Mesh> BuildCapsule() {
  std::vector<Vector2> profile = SphereProfile(0.5f, 0.5f, kCapsuleCapRings, 0.0f, Mathf::PI * 0.5f);
  std::vector<Vector2> bottom = SphereProfile(0.5f, -0.5f, kCapsuleCapRings, Mathf::PI * 0.5f, Mathf::PI);
  profile.insert(profile.end(), bottom.begin(), bottom.end());
  return PrimitiveMeshes::CreateRevolved(profile, kRoundSegments);
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::CreateRevolved(std::span<const Vector2> profile, int segments) {
  FlatBuilder b;
  segments = segments < 3 ? 3 : segments;
  for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
    const Vector2 upper = profile[p], lower = profile[p + 1];
    for (int i = 0; i < segments; ++i)
      b.Quad(OnCircle(lower.x, lower.y, i, segments), OnCircle(lower.x, lower.y, i + 1, segments),
             OnCircle(upper.x, upper.y, i + 1, segments), OnCircle(upper.x, upper.y, i, segments));
  }
  return b.Build();
}

std::shared_ptr<Mesh> PrimitiveMeshes::CreateRing(float innerRadius, float outerRadius, float height, int segments) {
  const float h = height * 0.5f;
  const std::array<Vector2, 5> profile = {{{outerRadius, h}, {outerRadius, -h}, {innerRadius, -h},
                                           {innerRadius, h}, {outerRadius, h}}};
  return CreateRevolved(profile, segments);
}

std::shared_ptr<Mesh> PrimitiveMeshes::Create(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return BuildBox();
    case PrimitiveType::Capsule: return BuildCapsule();
    case PrimitiveType::Cylinder: {
      const std::array<Vector2, 4> profile = {{{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}}};
      return CreateRevolved(profile, kRoundSegments);
    }
    case PrimitiveType::Sphere: return CreateRevolved(SphereProfile(0.5f, 0, kSphereRings, 0, Mathf::PI), kRoundSegments);
    case PrimitiveType::Plane: return BuildPlane();
    case PrimitiveType::Ring: return CreateRing(0.42f, 0.5f, 0.04f, 32);
    case PrimitiveType::Cone: {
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
  static std::array<std::shared_ptr<Mesh>, static_cast<std::size_t>(PrimitiveType::Count) + 1> shared;
  auto& slot = shared[static_cast<std::size_t>(type)];
  if (!slot) slot = Create(type);
  return slot;
}
