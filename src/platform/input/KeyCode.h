#pragma once

#include <cstdint>
#include <string_view>

// The hardware keys the game reads: letters, digits, arrows and a few controls.
enum class KeyCode : uint8_t {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Space,
  Escape,
  Return,
  Count
};

// The key's name as input scripts write it ("W", "Alpha1", "UpArrow", "Space").
std::string_view KeyCodeName(KeyCode key);
// The key of that name, or KeyCode::None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);
