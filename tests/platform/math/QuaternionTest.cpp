/*
 * Rotations and matrices are checked by what they do to vectors, not by their stored components,
 * so the tests hold for any equivalent representation.
 */
#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, YawTurnsForwardToTheRight) {
  // Left-handed, y up: a positive turn about y takes forward (z) to right (x).
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
}

TEST(Quaternion, EulerRoundTripsThroughEulerAngles) {
  const Vector3 cases[] = {{10, 20, 30}, {-83.976f, -59.27f, 137.618f}, {45, 0, 0}, {0, 270, 10}, {80, 190, 350}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    // Different angle triples can describe one rotation, so the angles are turned back into a
    // quaternion and the two rotations are compared.
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
  // The direction must have unit length, because rotating the unit forward vector keeps its
  // length.
  Vector3 dir = Vector3(1, 0, 1).normalized();
  ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
  ExpectNear(Quaternion::LookRotation(dir) * Vector3::up(), Vector3::up());
}

TEST(Matrix4x4, InverseUndoesTrs) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 50, -20), {2, 3, 0.5f});
  Vector3 p{4, -5, 6};
  // The looser tolerance leaves room for rounding in both the inverse and the two multiplications.
  ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f);
}

}  // namespace
