/*
 * Turns a frame's draw list into one stream of four-vertex quads and draws it with as few calls as
 * the changes of glyph atlas allow. Draw sends each command to AddQuad or AddText, which append to
 * _vertices, while _runAtlas and _runs note which stretch of vertices reads which atlas. After
 * that the stream is uploaded once, and for each run BindGlyphs brings the atlas texture up to
 * date before the draw. Initialize must have succeeded before Draw is called, since it creates the
 * program, buffers and vertex layout used there.
 */
#include "platform/render/UiPass.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>

#include "platform/render/FontLibrary.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteShapes.h"
#include "platform/ui/UiDrawList.h"

namespace {

// Attribute locations of the interface shaders.
enum UiAttribute : GLuint { kPosition = 0, kAtlas = 1, kLocal = 2, kColor = 3, kSizeMode = 4, kFill = 5 };
// How the fragment shader covers a quad.
enum UiMode { kSolid = 0, kRounded = 1, kDisc = 2, kRing = 3, kGradient = 4, kIcon = 5, kGlyph = 6 };
constexpr int FillNumber(UiFillMethod method) { return static_cast<int>(method); }
// Passed to the program build so that the shaders can use the same attribute locations, modes and
// fill methods that the vertices carry.
constexpr ShaderConstant kShaderConstants[] = {
    {"LOC_POSITION", kPosition},
    {"LOC_ATLAS", kAtlas},
    {"LOC_LOCAL", kLocal},
    {"LOC_COLOR", kColor},
    {"LOC_SIZE_MODE", kSizeMode},
    {"LOC_FILL", kFill},
    {"MODE_SOLID", kSolid},
    {"MODE_ROUNDED", kRounded},
    {"MODE_DISC", kDisc},
    {"MODE_RING", kRing},
    {"MODE_GRADIENT", kGradient},
    {"MODE_ICON", kIcon},
    {"MODE_GLYPH", kGlyph},
    {"FILL_NONE", FillNumber(UiFillMethod::None)},
    {"FILL_HORIZONTAL", FillNumber(UiFillMethod::Horizontal)},
    {"FILL_VERTICAL", FillNumber(UiFillMethod::Vertical)},
    {"FILL_RADIAL", FillNumber(UiFillMethod::Radial360)},
};

// Any value outside the five basic sprites counts as an icon and is read from the sprite atlas.
int ModeOf(UiSprite sprite) {
  switch (sprite) {
    case UiSprite::Solid: return kSolid;
    case UiSprite::RoundedRect: return kRounded;
    case UiSprite::Circle: return kDisc;
    case UiSprite::Ring: return kRing;
    case UiSprite::Gradient: return kGradient;
    default: return kIcon;
  }
}

// Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128; the clamp keeps the cast within
// 0..255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// Turns points about a centre, counter-clockwise by the angle whose cosine and sine are given.
struct Rotation {
  Vector2 center;
  float cosine = 1.0f;
  float sine = 0.0f;
  bool active = false;

  Rotation(const UiRect& rect, float degrees) : center(rect.center()) {
    // Unrotated rectangles, marked by active staying false, skip the trigonometry and keep their
    // exact coordinates.
    if (degrees == 0.0f) return;
    active = true;
    cosine = std::cos(degrees * Mathf::Deg2Rad);
    sine = std::sin(degrees * Mathf::Deg2Rad);
  }
  Vector2 Apply(Vector2 p) const {
    if (!active) return p;
    const Vector2 d = p - center;
    return {center.x + d.x * cosine - d.y * sine, center.y + d.x * sine + d.y * cosine};
  }
};

}  // namespace

// The glDelete calls ignore the name 0, so this also holds for a pass whose Initialize failed
// before creating its objects.
UiPass::~UiPass() {
  for (auto& [atlas, texture] : _glyphTextures) glDeleteTextures(1, &texture.texture);
  const GLuint buffers[] = {_vertexBuffer, _indexBuffer};
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &_vertexArray);
}

bool UiPass::Initialize() {
  if (!_program.Build("interface", ShaderSources::kUiVertex, ShaderSources::kUiFragment, kShaderConstants))
    return false;
  _screen = _program.Uniform("uScreen");
  _cornerLimit = _program.Uniform("uCornerLimit");
  // glUniform1i acts on the program in use, so this comes before the samplers are set. Unit 0
  // holds the sprite atlas and unit 1 the glyph atlas, as Draw and BindGlyphs bind them.
  _program.Use();
  glUniform1i(_program.Uniform("uSprites"), 0);
  glUniform1i(_program.Uniform("uGlyphs"), 1);
  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  glBindVertexArray(_vertexArray);
  // Each attribute pointer captures the array buffer bound at the time of the call, so the vertex
  // buffer is bound first.
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalized, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attribute(kPosition, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
  attribute(kAtlas, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, atlas));
  attribute(kLocal, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local));
  // Normalised bytes reach the shader as 0..1, with 255 as 1.0.
  attribute(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
  attribute(kSizeMode, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, sizeMode));
  attribute(kFill, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, fill));
  // The vertex array remembers this binding, and EnsureIndices uploads into whatever element
  // buffer is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  EnsureIndices(1024);
  glBindVertexArray(0);
  return true;
}

// Grows the shared index buffer to hold at least this many quads; _indexBuffer must be bound as
// the element array buffer. The indices depend only on the quad's number, so they are rewritten
// just when the buffer grows.
void UiPass::EnsureIndices(std::size_t quads) {
  if (quads <= _indexQuads) return;
  // Doubling keeps regrowth rare: from 1024, a frame of 1500 quads goes to 2048.
  std::size_t count = _indexQuads == 0 ? quads : _indexQuads;
  while (count < quads) count *= 2;
  std::vector<uint32_t> indices(count * 6);
  for (std::size_t q = 0; q < count; ++q) {
    const auto base = static_cast<uint32_t>(q * 4);
    // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gives 4, 5, 6 and 4, 6,
    // 7.
    const uint32_t pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    std::copy(pattern, pattern + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  _indexQuads = count;
}

void UiPass::AddQuad(const UiDrawCommand& c, const SpriteAtlas& sprites) {
  const int mode = ModeOf(c.sprite);
  // Basic sprites read no atlas image, so their atlas coordinates stay zero.
  const SpriteAtlas::Cell cell = mode == kIcon ? sprites.cell(c.sprite) : SpriteAtlas::Cell{};
  const Rotation rotation(c.rect, c.rotationDegrees);
  const uint8_t color[4] = {ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b), ToByte(c.color.a)};
  const float fill[4] = {static_cast<float>(c.fillMethod), Mathf::Clamp01(c.fillAmount),
                         static_cast<float>(c.fillOrigin), c.fillClockwise ? 1.0f : 0.0f};
  // Counter-clockwise from the bottom-left, the order the index pattern relies on.
  constexpr float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& k : corners) {
    const Vector2 p = rotation.Apply({c.rect.x + k[0] * c.rect.width, c.rect.y + k[1] * c.rect.height});
    Vertex v{};
    v.position[0] = p.x;
    v.position[1] = p.y;
    v.atlas[0] = cell.x + k[0] * cell.size;
    v.atlas[1] = cell.y + k[1] * cell.size;
    // Local coordinates come from the unrotated corner, so shape and fill turn along with the
    // rectangle.
    v.local[0] = k[0];
    v.local[1] = k[1];
    std::copy(color, color + 4, v.color);
    v.sizeMode[0] = c.rect.width;
    v.sizeMode[1] = c.rect.height;
    v.sizeMode[2] = static_cast<float>(mode);
    std::copy(fill, fill + 4, v.fill);
    _vertices.push_back(v);
  }
}

void UiPass::AddGlyphs(const UiDrawCommand& c, const std::vector<GlyphQuad>& glyphs, const Color& color) {
  // Glyphs turn about the centre of the text's rectangle, not their own, so the text rotates as
  // one block.
  const Rotation rotation(c.rect, c.rotationDegrees);
  const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (const GlyphQuad& g : glyphs) {
    // Corners from the bottom-left, counter-clockwise; the bitmap's top row is at v0.
    const float xs[4] = {g.x0, g.x1, g.x1, g.x0};
    const float ys[4] = {g.y0, g.y0, g.y1, g.y1};
    const float us[4] = {g.u0, g.u1, g.u1, g.u0};
    const float vs[4] = {g.v1, g.v1, g.v0, g.v0};
    for (int k = 0; k < 4; ++k) {
      const Vector2 p = rotation.Apply({xs[k], ys[k]});
      // Local coordinates, rectangle size and fill stay zero for glyphs.
      Vertex v{};
      v.position[0] = p.x;
      v.position[1] = p.y;
      v.atlas[0] = us[k];
      v.atlas[1] = vs[k];
      std::copy(rgba, rgba + 4, v.color);
      v.sizeMode[2] = static_cast<float>(kGlyph);
      _vertices.push_back(v);
    }
  }
}

void UiPass::AddText(const UiDrawCommand& c, FontLibrary& fonts) {
  // A fully transparent text colour drops the outline as well.
  if (c.text.empty() || c.color.a <= 0.0f) return;
  // Atlases are requested for whole pixel sizes, so a font size of 13.6 uses 14.
  GlyphAtlas* atlas = fonts.Atlas(c.bold, static_cast<int>(std::lround(c.fontSize)));
  if (!atlas) return;
  // The open run ends before this text's first vertex. While no atlas is set yet, the text takes
  // over the open run instead, so quads drawn before it share its call.
  if (_runAtlas && _runAtlas != atlas) _runs.push_back({_vertices.size(), _runAtlas});
  _runAtlas = atlas;
  _glyphs.clear();
  _outlines.clear();
  const bool outlined = c.outlineColor.a > 0.0f;
  _layout.Layout(c.text, c.rect, c.align, *atlas, _glyphs, outlined ? &_outlines : nullptr);
  // Outlines go in first so that the glyphs blend over them.
  if (outlined) AddGlyphs(c, _outlines, c.outlineColor);
  AddGlyphs(c, _glyphs, c.color);
}

void UiPass::BindGlyphs(GlyphAtlas* atlas) {
  // A run without text has no atlas and leaves the glyph unit as it is.
  if (!atlas) return;
  // The first lookup inserts an entry with texture 0, which leads to the creation below.
  GlyphTexture& t = _glyphTextures[atlas];
  glActiveTexture(GL_TEXTURE1);
  if (!t.texture) {
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, t.texture);
  // The image is uploaded again when the atlas version differs from the one last sent.
  if (t.version != atlas->version()) {
    // Rows are packed one byte per pixel; the default alignment of 4 would misread widths that are
    // not multiples of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width(), atlas->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas->pixels().data());
    t.version = atlas->version();
  }
  // Unit 0 becomes active again so that later texture binds do not replace the glyph atlas.
  glActiveTexture(GL_TEXTURE0);
}

int UiPass::Draw(const UiDrawList& list, int screenWidth, int screenHeight, uint32_t spriteTexture,
                 const SpriteAtlas& sprites, FontLibrary& fonts) {
  if (list.commands().empty()) return 0;
  // Every vertex of the frame is built first (laying texts out adds glyphs to their images), then
  // uploaded once and drawn in runs that each read one glyph image.
  _vertices.clear();
  _runs.clear();
  _runAtlas = nullptr;
  for (const UiDrawCommand& c : list.commands()) {
    if (c.kind == UiDrawCommand::Kind::Text)
      AddText(c, fonts);
    else
      AddQuad(c, sprites);
  }
  if (_vertices.empty()) return 0;
  // Closes the last run, whose atlas is null when the list held no text.
  _runs.push_back({_vertices.size(), _runAtlas});

  // List order alone decides what covers what, so depth testing is off.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // This blend expects colours already multiplied by their alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _program.Use();
  glUniform2f(_screen, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  glUniform1f(_cornerLimit, 0.03f * static_cast<float>(std::max(screenWidth, screenHeight)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, spriteTexture);
  // The element buffer binding belongs to the vertex array, so the array is bound before
  // EnsureIndices may upload.
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  EnsureIndices(_vertices.size() / 4);
  const std::size_t bytes = _vertices.size() * sizeof(Vertex);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  // Half as much again is reserved on growth: 1000 bytes needed makes 1500, and the capacity never
  // shrinks.
  if (bytes > _vertexCapacity) _vertexCapacity = bytes + bytes / 2;
  // Passing no data gives the buffer fresh storage, so the driver need not wait for draws still
  // reading the last frame's vertices.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
  int calls = 0;
  // A run starting at vertex 40 begins at quad 10, hence at index 60 and byte 240 of the index
  // buffer.
  std::size_t begin = 0;
  for (const Run& run : _runs) {
    // A text of spaces alone can open a run that gains no vertices.
    if (run.end == begin) continue;
    BindGlyphs(run.atlas);
    // Four vertices per quad; the shared index pattern is entered at this run's first quad.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((run.end - begin) / 4 * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(begin / 4 * 6 * sizeof(uint32_t)));
    ++calls;
    begin = run.end;
  }
  glBindVertexArray(0);
  return calls;
}
