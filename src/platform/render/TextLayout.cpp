/*
 * Turns a text into positioned glyph quads in three steps: DecodeUtf8 fills _codepoints,
 * BreakLines cuts them into index ranges with pixel widths, and Layout aligns the block and walks
 * a pen along each line. Both buffers are overwritten by the next layout, so one TextLayout serves
 * one call at a time. The font is asked for advances while breaking and for bitmaps while placing.
 */
#include "platform/render/TextLayout.h"

#include <cmath>

#include "platform/render/GlyphAtlas.h"

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

enum class Horizontal { Left, Center, Right };
enum class Vertical { Upper, Middle, Lower };

Horizontal HorizontalOf(UiTextAlign a) {
  switch (a) {
    case UiTextAlign::UpperLeft:
    case UiTextAlign::MiddleLeft:
    case UiTextAlign::LowerLeft: return Horizontal::Left;
    case UiTextAlign::UpperRight:
    case UiTextAlign::MiddleRight:
    case UiTextAlign::LowerRight: return Horizontal::Right;
    default: return Horizontal::Center;
  }
}

Vertical VerticalOf(UiTextAlign a) {
  switch (a) {
    case UiTextAlign::UpperLeft:
    case UiTextAlign::UpperCenter:
    case UiTextAlign::UpperRight: return Vertical::Upper;
    case UiTextAlign::LowerLeft:
    case UiTextAlign::LowerCenter:
    case UiTextAlign::LowerRight: return Vertical::Lower;
    default: return Vertical::Middle;
  }
}

void AddQuad(const GlyphAtlas::Glyph& g, float penX, float baseline, std::vector<GlyphQuad>& out) {
  // A glyph without a bitmap, such as a space, yields no quad; the caller still moves the pen by
  // its advance.
  if (g.width == 0 || g.height == 0) return;
  const float x0 = penX + g.left, y1 = baseline + g.top;
  out.push_back({x0, y1 - g.height, x0 + g.width, y1, static_cast<float>(g.x), static_cast<float>(g.y),
                 static_cast<float>(g.x + g.width), static_cast<float>(g.y + g.height)});
}

}  // namespace

void TextLayout::DecodeUtf8(std::string_view text, std::vector<uint32_t>& out) {
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
    // impossible lead.
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > n) {
      out.push_back(kReplacement);
      // Skipping a single byte lets decoding pick up again at the next valid lead byte, so a
      // damaged sequence does not swallow the text after it.
      ++i;
      continue;
    }
    uint32_t cp = length == 1 ? c : length == 2 ? (c & 0x1Fu) : length == 3 ? (c & 0x0Fu) : (c & 0x07u);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const unsigned char cc = s[i + static_cast<std::size_t>(k)];
      if ((cc & 0xC0) != 0x80) valid = false;
      // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    // Smallest code point allowed per length, which rejects overlong forms: C0 80 would decode to
    // 0, below 0x80, and becomes two replacements.
    static constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(length);
  }
}

void TextLayout::BreakLines(GlyphAtlas& font, float maxWidth) {
  _lines.clear();
  // A width of zero or less turns wrapping off, leaving only '\n' to break lines.
  const bool wrap = maxWidth > 0.0f;
  int begin = 0, width = 0;
  int lastSpace = -1, widthBeforeSpace = 0;
  const int count = static_cast<int>(_codepoints.size());
  for (int i = 0; i < count; ++i) {
    const uint32_t cp = _codepoints[static_cast<std::size_t>(i)];
    if (cp == '\n') {
      _lines.push_back({begin, i, width});
      begin = i + 1;
      width = 0;
      lastSpace = -1;
      continue;
    }
    const int advance = font.Get(cp).advance;
    // A space never triggers a wrap itself; it records where the line could end and how wide it is
    // up to there.
    if (cp == ' ') {
      lastSpace = i;
      widthBeforeSpace = width;
    } else if (wrap && lastSpace >= begin && static_cast<float>(width + advance) > maxWidth) {
      _lines.push_back({begin, lastSpace, widthBeforeSpace});
      // What remains is the width after the space. With advances of 10 and a limit of 50, "aaa
      // bbb" breaks at the second b: the first line is 30 wide and width drops from 50 to 10.
      width -= widthBeforeSpace + font.Get(' ').advance;
      begin = lastSpace + 1;
      lastSpace = -1;
    }
    width += advance;
  }
  // The last line has no '\n' to close it; a text ending in '\n' gets an empty line here.
  _lines.push_back({begin, count, width});
}

void TextLayout::Layout(std::string_view text, const UiRect& rect, UiTextAlign align, GlyphAtlas& font,
                        std::vector<GlyphQuad>& glyphs, std::vector<GlyphQuad>* outlines) {
  DecodeUtf8(text, _codepoints);
  if (_codepoints.empty()) return;
  BreakLines(font, rect.width);
  // The block spans from the first line's ascent to the last line's descent.
  const int lineCount = static_cast<int>(_lines.size());
  // Descent is subtracted, so it counts as negative below the baseline. Two lines with skip 20,
  // ascent 16 and descent -4 make 40; in the middle of a rectangle 100 high at y = 0, top is 70
  // and the baselines are 54 and 34.
  const float blockHeight = static_cast<float>((lineCount - 1) * font.lineSkip() + font.ascent() - font.descent());
  float top = rect.y + rect.height;
  switch (VerticalOf(align)) {
    case Vertical::Upper: break;
    case Vertical::Middle: top = rect.y + (rect.height + blockHeight) * 0.5f; break;
    case Vertical::Lower: top = rect.y + blockHeight; break;
  }
  const Horizontal horizontal = HorizontalOf(align);
  for (int l = 0; l < lineCount; ++l) {
    const Line& line = _lines[static_cast<std::size_t>(l)];
    const float baseline = std::round(top - static_cast<float>(font.ascent() + l * font.lineSkip()));
    float penX = rect.x;
    if (horizontal == Horizontal::Center) penX += (rect.width - static_cast<float>(line.width)) * 0.5f;
    if (horizontal == Horizontal::Right) penX += rect.width - static_cast<float>(line.width);
    penX = std::round(penX);
    for (int i = line.begin; i < line.end; ++i) {
      const uint32_t cp = _codepoints[static_cast<std::size_t>(i)];
      const GlyphAtlas::Glyph& g = font.Get(cp);
      if (outlines) AddQuad(font.GetOutline(cp), penX, baseline, *outlines);
      AddQuad(g, penX, baseline, glyphs);
      penX += g.advance;
    }
  }
}
