/*
 * Vector arithmetic shared by the rotation and navigation code, with most operations usable in
 * constant expressions. Functions that divide by a length test it first and return a defined
 * result for zero vectors, whereas operator/ divides unchecked. Angles are in degrees, and
 * comparison is exact, without a tolerance.
 */
#pragma once

#include <cmath>

#include "platform/math/Mathf.h"

// A 3-component float vector in world units: y up, the ground is the x-z plane.
struct Vector3 {
  // The crowd code passes &v.x to Detour as a float[3], so x, y and z must stay consecutive and in
  // this order.
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    // Vectors of length 1e-5 or less become exactly zero, which callers test for to detect a
    // missing direction.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    // The order of operands sets the sign: right x up is forward, up x right is back.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returning the target itself avoids overshoot and rounding drift; the zero test protects the
    // division when maxDelta is negative.
    if (m <= maxDelta || m == 0.0f) return target;
    // From the origin towards (3, 0, 4) with maxDelta 2, the distance is 5 and the result (1.2, 0,
    // 1.6).
    return current + d / m * maxDelta;
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
  }
  // Unsigned angle in degrees between two directions.
  static float Angle(Vector3 a, Vector3 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN, hence the clamp.
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    float n2 = normal.sqrMagnitude();
    if (n2 < 1e-12f) return v;
    // Dividing by the squared length lets the normal have any length: (1, 2, 3) against (0, 2, 0)
    // gives (1, 0, 3).
    return v - normal * (Dot(v, normal) / n2);
  }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
