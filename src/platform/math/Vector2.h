/*
 * A small value type whose operators work component by component and return new vectors, apart
 * from the compound assignments, which change the object in place. The length-based helpers all
 * build on magnitude.
 */
#pragma once

#include <cmath>

// A 2-component float vector: screen points, rect sizes, joystick axes.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Compares components exactly, without tolerance, so results that differ by rounding are
  // unequal.
  constexpr bool operator==(const Vector2&) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float m = magnitude();
    // Vectors no longer than 1e-5 become zero, which avoids dividing by a vanishing length.
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float m = v.magnitude();
    // Shortens without turning: (3, 4) limited to 2.5 becomes (1.5, 2). The second test prevents a
    // division by zero for a zero vector with a negative limit.
    return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
  }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
