/*
 * Derives six planes from the matrix rows and tests spheres against them.
 */
#pragma once

#include <array>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

// The six planes of a view-projection matrix (clip depth -1..1), normals pointing inside.
class Frustum {
 public:
  explicit Frustum(const Matrix4x4& viewProjection) {
    for (int i = 0; i < 3; ++i)
      for (int side = 0; side < 2; ++side) {
        // A point is inside when -w <= x <= w, which gives row 3 plus row i for one side and row 3
        // minus row i for the other; y and z work alike.
        const float s = side == 0 ? 1.0f : -1.0f;
        Plane& p = _planes[static_cast<std::size_t>(i * 2 + side)];
        p.normal = {viewProjection.at(3, 0) + s * viewProjection.at(i, 0),
                    viewProjection.at(3, 1) + s * viewProjection.at(i, 1),
                    viewProjection.at(3, 2) + s * viewProjection.at(i, 2)};
        p.distance = viewProjection.at(3, 3) + s * viewProjection.at(i, 3);
        // Scaling to unit length makes the plane equation yield world distances, comparable with a
        // radius.
        const float length = p.normal.magnitude();
        if (length > 0.0f) {
          p.normal /= length;
          p.distance /= length;
        }
      }
  }

  // Conservative: a sphere just outside a corner can still pass.
  bool SphereVisible(Vector3 center, float radius) const {
    for (const Plane& p : _planes)
      if (Vector3::Dot(p.normal, center) + p.distance < -radius) return false;
    return true;
  }

 private:
  struct Plane {
    Vector3 normal;
    float distance = 0.0f;
  };
  std::array<Plane, 6> _planes{};
};
