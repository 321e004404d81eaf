/*
 * Builds transform and projection matrices and multiplies, applies, transposes and inverts them,
 * treating points as column vectors. The builders start from the default identity and write just
 * the entries that differ, so translation sits in column 3 and row 3 stays 0 0 0 1; Perspective
 * clears the matrix first because its row 3 differs. Products apply the right-hand matrix first.
 * MultiplyPoint handles projections, while the cheaper MultiplyPoint3x4 and MultiplyVector ignore
 * row 3.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

// Expects a unit quaternion, as nothing is normalised here; another length would distort the
// result. A 90 degree turn about y (y = w = 0.7071) gives entry (0, 2) = 1 and (2, 0) = -1, so +z
// turns to +x.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  Matrix4x4 r;
  float x = q.x, y = q.y, z = q.z, w = q.w;
  r.at(0, 0) = 1 - 2 * (y * y + z * z);
  r.at(0, 1) = 2 * (x * y - w * z);
  r.at(0, 2) = 2 * (x * z + w * y);
  r.at(1, 0) = 2 * (x * y + w * z);
  r.at(1, 1) = 1 - 2 * (x * x + z * z);
  r.at(1, 2) = 2 * (y * z - w * x);
  r.at(2, 0) = 2 * (x * z - w * y);
  r.at(2, 1) = 2 * (y * z + w * x);
  r.at(2, 2) = 1 - 2 * (x * x + y * y);
  return r;
}

// Gives the same matrix as Translate * Rotate * Scale without the two full products.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 r = Rotate(rotation);
  for (int row = 0; row < 3; ++row) {
    // Each factor multiplies a whole column, which scales along the object's own axes before the
    // rotation; scaling rows would stretch along the parent's axes instead.
    r.at(row, 0) *= scale.x;
    r.at(row, 1) *= scale.y;
    r.at(row, 2) *= scale.z;
  }
  r.at(0, 3) = position.x;
  r.at(1, 3) = position.y;
  r.at(2, 3) = position.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  Matrix4x4 r;
  // The angle is the full vertical one: f goes undivided into the y entry, and only x is corrected
  // by aspect. At 90 degrees f is 1.
  float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  // Removes the identity's diagonal; a 1 left at (3, 3) would add to w and spoil the divide.
  for (float& v : r.m) v = 0.0f;
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // With near 1 and far 3 this entry is 2 and the next -3, so after dividing by w, z = 1 gives -1
  // and z = 3 gives 1.
  r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  r.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  // Copies view-space z into w, which makes the later divide shrink distant points.
  r.at(3, 2) = 1.0f;
  return r;
}

// Maps the box linearly to -1..1 on each axis, so opposite limits must differ. With left 0 and
// right 800, x = 0 gives -1 and x = 800 gives 1. w stays 1.
Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Matrix4x4 r;
  r.at(0, 0) = 2.0f / (right - left);
  r.at(1, 1) = 2.0f / (top - bottom);
  r.at(2, 2) = 2.0f / (farPlane - nearPlane);
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  }
  return r;
}

// in and out must not overlap, since each row reads all of in after earlier rows have written out.
void Matrix4x4::MultiplyPoint4(const float in[4], float out[4]) const {
  for (int row = 0; row < 4; ++row) {
    out[row] = at(row, 0) * in[0] + at(row, 1) * in[1] + at(row, 2) * in[2] + at(row, 3) * in[3];
  }
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  float in[4] = {p.x, p.y, p.z, 1.0f};
  float out[4];
  MultiplyPoint4(in, out);
  // Keeps the divide finite when w is almost zero. A negative w passes through, so under
  // Perspective a point behind the viewer comes out mirrored, not rejected.
  float w = std::fabs(out[3]) > 1e-12f ? out[3] : 1e-12f;
  return {out[0] / w, out[1] / w, out[2] / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) r.at(row, c) = at(c, row);
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion of a general 4x4 matrix.
  const float* a = m;
  float inv[16];
  // inv collects the adjugate, meaning the cofactors already transposed, so only a division by the
  // determinant remains.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  // Expands along the first column, reusing the cofactors in row 0 of inv.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 r;
  // A near-singular matrix yields the identity, which callers cannot tell from a real result. The
  // limit is absolute: a uniform scale of 1e-7 has determinant 1e-21 and lands here.
  if (std::fabs(det) < 1e-20f) return r;
  float invDet = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
  return r;
}
