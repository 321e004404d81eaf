/*
 * A small value type for colour arithmetic, usable in constant expressions. Its operators work on
 * all four channels, alpha included, and clamp nothing, so a sum or difference can leave 0..1.
 * Lerp limits t but not the colours it blends.
 */
#pragma once

#include "platform/math/Mathf.h"

// A linear RGBA colour, each channel 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  // From 0..255 channels, as designers write them.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // 255 gives exactly 1 and 128 about 0.502; values outside 0..255 are not clamped.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Alpha is scaled as well: white() * 0.5f is grey at half opacity. Apply WithAlpha afterwards to
  // keep the opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * Mathf::Clamp01(t); }
  static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
};
