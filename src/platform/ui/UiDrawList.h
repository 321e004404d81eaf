#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

// Procedural sprites; no image files exist. The basic shapes below are the engine's; from FirstIcon
// on, each value is an icon that the program gives a shape of its own (SpriteIcons).
enum class UiSprite : uint8_t {
  Solid,        // plain rectangle
  RoundedRect,  // rectangle with rounded corners
  Circle,       // filled disc
  Ring,         // circle outline
  Gradient,     // vertical fade from the colour to transparent
  FirstIcon,
};

enum class UiFillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
enum class UiTextAlign : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Screen-space rectangle in pixels, origin bottom-left, y up.
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// One thing to draw. The interface layer fills the list once per frame in drawing order (back to
// front); the renderer draws it over the 3D scene. Text views stay valid until the list is cleared
// at the start of the next frame's interface pass.
struct UiDrawCommand {
  enum class Kind : uint8_t { Quad, Text };
  Kind kind = Kind::Quad;
  UiRect rect;
  float rotationDegrees = 0.0f;  // about the rect's centre, counter-clockwise
  Color color = Color::white();
  UiSprite sprite = UiSprite::Solid;
  UiFillMethod fillMethod = UiFillMethod::None;
  float fillAmount = 1.0f;    // 0..1 of the sprite shown
  bool fillClockwise = true;  // radial fills
  int fillOrigin = 0;         // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
  std::string_view text;      // UTF-8
  float fontSize = 24.0f;     // pixels
  UiTextAlign align = UiTextAlign::MiddleCenter;
  bool bold = false;
  Color outlineColor = Color::clear();  // a dark outline keeps texts readable over the world
};

class UiDrawList {
 public:
  static UiDrawList& Current() {
    static UiDrawList list;
    return list;
  }
  void Clear() { _commands.clear(); }
  void Add(const UiDrawCommand& command) { _commands.push_back(command); }
  const std::vector<UiDrawCommand>& commands() const { return _commands; }

 private:
  std::vector<UiDrawCommand> _commands;
};
