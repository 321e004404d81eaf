#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/UiDrawList.h"

class GlyphAtlas;

// One glyph bitmap placed on the screen.
struct GlyphQuad {
  float x0, y0, x1, y1;  // screen pixels, y up: (x0, y0) bottom-left
  float u0, v0, u1, v1;  // atlas pixels: (u0, v0) the bitmap's top-left
};

// Places the glyphs of a UTF-8 text in a rectangle: lines break at '\n' and, when a line would be
// wider than the rectangle, at the last space (a single long word overflows); the block of lines
// is aligned in the rectangle; pen positions fall on whole pixels so that glyphs stay sharp.
// Invalid UTF-8 bytes show as U+FFFD. Buffers are kept between calls.
class TextLayout {
 public:
  // Appends the quads of the plain glyphs to `glyphs` and, when `outlines` is given, those of the
  // glyphs' outlines at the same pen positions to it.
  void Layout(std::string_view text, const UiRect& rect, UiTextAlign align, GlyphAtlas& font,
              std::vector<GlyphQuad>& glyphs, std::vector<GlyphQuad>* outlines = nullptr);

  static void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

 private:
  struct Line {
    int begin;
    int end;
    int width;
  };
  void BreakLines(GlyphAtlas& font, float maxWidth);

  std::vector<uint32_t> _codepoints;
  std::vector<Line> _lines;
};
