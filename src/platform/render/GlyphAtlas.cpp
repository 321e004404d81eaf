/*
 * Rasterises glyphs with SDL_ttf on first request and caches them by codepoint and outline flag. A
 * miss renders the glyph, trims it to its covered pixels, finds room on a shelf of the image and
 * copies the coverage there. Plain and outlined glyphs share the image, the metrics of the plain
 * font and one shelf position, and results without a bitmap are cached as well.
 */
#include "platform/render/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Debug.h"

namespace {

constexpr int kGap = 1;  // empty pixels between glyphs, so that filtering does not bleed
constexpr uint32_t kReplacement = 0xFFFD;

// The outline that keeps a text of that size readable over the world.
int OutlineWidthFor(int pixelSize) { return pixelSize < 21 ? 1 : (pixelSize + 6) / 14; }

TTF_Font* OpenFont(const std::filesystem::path& path, int pixelSize, int outline) {
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    Debug::Logf(Debug::Level::Error, "Font: cannot open ", path.string(), " at size ", pixelSize, ": ", TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  return font;
}

}  // namespace

// Members initialise in declaration order, so _height already has its starting value when _pixels
// is sized from it.
GlyphAtlas::GlyphAtlas(const std::filesystem::path& font, int pixelSize)
    : _path(font),
      _plain(OpenFont(font, pixelSize, 0)),
      _pixelSize(pixelSize),
      _outlineWidth(OutlineWidthFor(pixelSize)),
      _pixels(static_cast<std::size_t>(kWidth * _height), 0) {
  if (!_plain) return;
  _ascent = TTF_FontAscent(_plain);
  _descent = TTF_FontDescent(_plain);
  _lineSkip = TTF_FontLineSkip(_plain);
}

GlyphAtlas::~GlyphAtlas() {
  if (_plain) TTF_CloseFont(_plain);
  if (_outlined) TTF_CloseFont(_outlined);
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(uint32_t codepoint, bool outline) {
  // Unicode codepoints end at 0x10FFFF, so the top bit is free for the outline flag.
  const uint32_t key = codepoint | (outline ? kOutlineBit : 0u);
  auto it = _glyphs.find(key);
  if (it != _glyphs.end()) return it->second;
  // References into an unordered_map survive rehashing, so a returned glyph stays valid as others
  // are added.
  return _glyphs.emplace(key, Rasterise(codepoint, outline)).first->second;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + kGap > kWidth) return false;
  // Glyphs fill a shelf from left to right. At x = 500 a glyph 20 wide would need 521 of 512
  // columns, so a new shelf starts below the tallest glyph of this one.
  if (_shelfX + w + kGap > kWidth) {
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  while (_shelfY + h + kGap > _height) {
    if (_height * 2 > kMaxHeight) return false;
    _height *= 2;
    // With a fixed width, a pixel's index does not depend on the height, so growing keeps the
    // existing rows in place.
    _pixels.resize(static_cast<std::size_t>(kWidth * _height), 0);
  }
  x = _shelfX;
  y = _shelfY;
  _shelfX += w + kGap;
  _shelfHeight = std::max(_shelfHeight, h + kGap);
  return true;
}

GlyphAtlas::Glyph GlyphAtlas::Rasterise(uint32_t codepoint, bool outline) {
  Glyph glyph;
  if (!_plain) return glyph;
  if (outline && !_outlined && !_outlineFailed) {
    _outlined = OpenFont(_path, _pixelSize, _outlineWidth);
    // Remembered so that a failed open is not repeated and logged for each outlined glyph.
    _outlineFailed = _outlined == nullptr;
  }
  TTF_Font* font = outline ? _outlined : _plain;
  if (!font) return glyph;
  glyph.provided = TTF_GlyphIsProvided32(_plain, codepoint) != 0;
  uint32_t drawn = codepoint;
  if (!glyph.provided) {
    drawn = TTF_GlyphIsProvided32(_plain, kReplacement) ? kReplacement : '?';
    // The outlined twin stays silent, so one missing codepoint does not warn twice.
    if (!outline)
      Debug::Logf(Debug::Level::Warning, "Font: no glyph for U+", std::hex, codepoint, "; drawing a stand-in");
  }
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  // The plain font's metrics serve both variants, giving an outline the same advance as its glyph.
  if (TTF_GlyphMetrics32(_plain, drawn, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
  glyph.advance = static_cast<int16_t>(advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, drawn, SDL_Color{255, 255, 255, 255});
  if (!rendered) return glyph;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return glyph;
  // The rendered surface starts at the line's top and at the glyph's left bearing when that is
  // negative, both moved out by the outline width; keep only the covered pixels.
  const int border = outline ? _outlineWidth : 0;
  SDL_LockSurface(surface);
  auto alphaAt = [surface](int x, int y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    return static_cast<uint8_t>(row[x] >> 24);
  };
  // The box starts inverted. A glyph without covered pixels, such as a space, leaves x1 at -1 and
  // takes no room but keeps its advance.
  int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alphaAt(x, y) > 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  int ax = 0, ay = 0;
  if (x1 >= x0 && !_full) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (Place(w, h, ax, ay)) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          _pixels[static_cast<std::size_t>((ay + y) * kWidth + ax + x)] = alphaAt(x0 + x, y0 + y);
      glyph.x = static_cast<int16_t>(ax);
      glyph.y = static_cast<int16_t>(ay);
      glyph.width = static_cast<int16_t>(w);
      glyph.height = static_cast<int16_t>(h);
      // With minX = 2, an outline border of 1 and x0 = 2, left is 0 - 1 + 2 = 1.
      glyph.left = static_cast<int16_t>(std::min(0, minX) - border + x0);
      // Surface rows count downwards from the line's top: ascent 15, border 0 and y0 = 3 put the
      // top edge 12 above the baseline.
      glyph.top = static_cast<int16_t>(_ascent + border - y0);
      ++_version;
    } else {
      // Later glyphs skip placement from here on, so this error is logged once per atlas.
      _full = true;
      Debug::Logf(Debug::Level::Error, "Font: the glyph image of size ", _pixelSize, " is full; new glyphs stay blank");
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return glyph;
}
