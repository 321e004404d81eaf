#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/ShaderProgram.h"
#include "platform/render/TextLayout.h"

class FontLibrary;
class GlyphAtlas;
class SpriteAtlas;
class UiDrawList;
struct UiDrawCommand;

// Draws the interface's draw list over the scene, in list order, in screen pixels with the origin
// at the bottom-left. Quads and glyphs share one vertex stream; a new draw call starts only where
// the glyph atlas changes. Buffers are kept between frames. Needs a current GL context.
// The plain sprites keep their shape in any rectangle: RoundedRect rounds its corners by a quarter
// of the shorter side (at most 3 % of the screen's longer side), Circle fills the ellipse inside
// the rectangle, Ring draws its outline about an eighth of the shorter side wide (2 pixels at
// least), and Gradient runs from the full colour at the bottom edge to transparent at the top.
// Icons stretch with the rectangle.
class UiPass {
 public:
  UiPass() = default;
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;
  ~UiPass();

  [[nodiscard]] bool Initialize();
  // Returns the number of draw calls made.
  int Draw(const UiDrawList& list, int screenWidth, int screenHeight, uint32_t spriteTexture,
           const SpriteAtlas& sprites, FontLibrary& fonts);

 private:
  struct Vertex {
    float position[2];
    float atlas[2];  // pixels in the sprite or glyph image
    float local[2];  // 0..1 across the rectangle
    uint8_t color[4];
    float sizeMode[3];  // rectangle size in pixels, mode
    float fill[4];      // method, amount, origin, clockwise
  };
  struct GlyphTexture {
    uint32_t texture = 0;
    uint32_t version = 0;
  };
  // Vertices up to `end` that read one glyph image (or none).
  struct Run {
    std::size_t end;
    GlyphAtlas* atlas;
  };

  void AddQuad(const UiDrawCommand& c, const SpriteAtlas& sprites);
  void AddText(const UiDrawCommand& c, FontLibrary& fonts);
  void AddGlyphs(const UiDrawCommand& c, const std::vector<GlyphQuad>& glyphs, const Color& color);
  void BindGlyphs(GlyphAtlas* atlas);
  void EnsureIndices(std::size_t quads);

  ShaderProgram _program;
  int _screen = -1;
  int _cornerLimit = -1;
  uint32_t _vertexArray = 0;
  uint32_t _vertexBuffer = 0;
  uint32_t _indexBuffer = 0;
  std::size_t _vertexCapacity = 0;  // bytes
  std::size_t _indexQuads = 0;
  GlyphAtlas* _runAtlas = nullptr;  // the glyph image of the run being built
  std::vector<Run> _runs;
  std::vector<Vertex> _vertices;
  std::vector<GlyphQuad> _glyphs;
  std::vector<GlyphQuad> _outlines;
  TextLayout _layout;
  std::unordered_map<const GlyphAtlas*, GlyphTexture> _glyphTextures;
};
