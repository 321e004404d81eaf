#pragma once

#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

// The glyphs of one font file at one pixel size, plain and outlined, rasterised on first use into
// one single-channel image of coverage. The image keeps its width and grows downwards, so a
// glyph's place never moves. Row 0 is the top row.
class GlyphAtlas {
 public:
  static constexpr int kWidth = 512;
  static constexpr int kMaxHeight = 4096;

  struct Glyph {
    int16_t x = 0;  // top-left of the bitmap in the image, pixels
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t left = 0;  // from the pen position to the bitmap's left edge
    int16_t top = 0;   // from the baseline up to the bitmap's top edge
    int16_t advance = 0;
    bool provided = false;  // false: the font has no such glyph and a stand-in was drawn
  };

  // Opens the font; valid() tells whether that worked.
  GlyphAtlas(const std::filesystem::path& font, int pixelSize);
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;
  ~GlyphAtlas();

  bool valid() const { return _plain != nullptr; }
  const Glyph& Get(uint32_t codepoint) { return Find(codepoint, false); }
  // The glyph's outline, outlineWidth() pixels wide, placed to lie under the plain glyph.
  const Glyph& GetOutline(uint32_t codepoint) { return Find(codepoint, true); }

  int pixelSize() const { return _pixelSize; }
  int outlineWidth() const { return _outlineWidth; }
  int ascent() const { return _ascent; }
  int descent() const { return _descent; }  // negative: below the baseline
  int lineSkip() const { return _lineSkip; }
  int width() const { return kWidth; }
  int height() const { return _height; }
  const std::vector<uint8_t>& pixels() const { return _pixels; }
  // Grows whenever a glyph is added.
  uint32_t version() const { return _version; }

 private:
  static constexpr uint32_t kOutlineBit = 0x80000000u;

  const Glyph& Find(uint32_t codepoint, bool outline);
  Glyph Rasterise(uint32_t codepoint, bool outline);
  bool Place(int w, int h, int& x, int& y);

  std::filesystem::path _path;
  TTF_Font* _plain = nullptr;
  TTF_Font* _outlined = nullptr;  // opened on first use
  bool _outlineFailed = false;
  int _pixelSize;
  int _outlineWidth;
  int _ascent = 0;
  int _descent = 0;
  int _lineSkip = 0;
  int _height = 64;
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
  bool _full = false;
  uint32_t _version = 1;
  std::vector<uint8_t> _pixels;
  std::unordered_map<uint32_t, Glyph> _glyphs;  // key: codepoint, with kOutlineBit for outlines
};
