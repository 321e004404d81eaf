/*
 * Draws trails, lines, particles, point light glows and sprites as blended geometry, in at most
 * two draw calls. Draw rebuilds everything on the CPU each time: BuildStrips writes world-space
 * triangles to _strips, and BuildQuads collects instances in _quads and copies them by distance
 * into _sorted. The strips go first and the quads over them, so sorting holds among quads only.
 * Each instance carries its mode, which lets different kinds of quad share one call. Initialize
 * must have succeeded before Draw, since it builds the programs and vertex arrays.
 */
#include "platform/render/EffectPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShapes.h"
#include "platform/render/TrailRenderer.h"

namespace {

// Attribute locations of the trail shaders and of the quad shaders (a corner, then an instance's).
enum EffectAttribute : GLuint {
  // The strip and quad locations may share numbers because each set belongs to its own program and
  // vertex array.
  kStripPosition = 0,
  kStripColor = 1,
  kCorner = 0,
  // From here to kAtlasRect the values must stay consecutive and in the order of QuadInstance's
  // fields, as Initialize computes the byte offsets from them.
  kCenterMode = 1,
  kAxisX = 2,
  kAxisY = 3,
  kQuadColor = 4,
  kAtlasRect = 5,
};
// How the quad fragment shader covers a quad.
enum QuadMode {
  kParticle = 0,
  kAdditiveParticle = 1,
  kGlow = 2,
  kIcon = 3,
  kSolid = 4,
  kRounded = 5,
  kDisc = 6,
  kRing = 7,
  kGradient = 8
};
// Passes the enum values above to both shader builds by name, so the numbers are kept in one
// place.
constexpr ShaderConstant kShaderConstants[] = {
    {"LOC_STRIP_POSITION", kStripPosition},
    {"LOC_STRIP_COLOR", kStripColor},
    {"LOC_CORNER", kCorner},
    {"LOC_CENTER_MODE", kCenterMode},
    {"LOC_AXIS_X", kAxisX},
    {"LOC_AXIS_Y", kAxisY},
    {"LOC_COLOR", kQuadColor},
    {"LOC_ATLAS_RECT", kAtlasRect},
    {"MODE_PARTICLE", kParticle},
    {"MODE_ADDITIVE_PARTICLE", kAdditiveParticle},
    {"MODE_GLOW", kGlow},
    {"MODE_ICON", kIcon},
    {"MODE_SOLID", kSolid},
    {"MODE_ROUNDED", kRounded},
    {"MODE_DISC", kDisc},
    {"MODE_RING", kRing},
    {"MODE_GRADIENT", kGradient},
};

// Sprites without a mode of their own count as icons.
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

// How bright a point light's glow is: rises with the intensity and saturates.
float GlowAlpha(float intensity) { return intensity <= 0.0f ? 0.0f : 0.7f * (1.0f - std::exp(-0.35f * intensity)); }

void Store(const Color& c, float out[4]) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

// The cross product is perpendicular to both the ribbon and the line of sight, which turns the
// ribbon's breadth to the eye. It vanishes when the two are parallel or the direction is zero; the
// fallback then stands in.
Vector3 RibbonSide(Vector3 direction, Vector3 toEye, Vector3 fallback) {
  const Vector3 side = Vector3::Cross(direction, toEye);
  return side.sqrMagnitude() > 1e-12f ? side.normalized() : fallback;
}

// In triangle strip order and running from -1 to 1, so an instance's axes are half extents.
constexpr float kCorners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
constexpr float kNoAtlas[4] = {0, 0, 1, 1};

}  // namespace

// Needs the GL context to be current. OpenGL ignores names that are 0.
EffectPass::~EffectPass() {
  const GLuint buffers[] = {_stripBuffer, _cornerBuffer, _quadBuffer};
  glDeleteBuffers(3, buffers);
  const GLuint arrays[] = {_stripArray, _quadArray};
  glDeleteVertexArrays(2, arrays);
}

// A failed build returns before any buffer or vertex array is created.
bool EffectPass::Initialize() {
  if (!_stripProgram.Build("trails", ShaderSources::kStripVertex, ShaderSources::kStripFragment, kShaderConstants))
    return false;
  if (!_quadProgram.Build("effects", ShaderSources::kQuadVertex, ShaderSources::kQuadFragment, kShaderConstants))
    return false;
  _stripViewProjection = _stripProgram.Uniform("uViewProjection");
  _quadViewProjection = _quadProgram.Uniform("uViewProjection");
  _quadAtlasSize = _quadProgram.Uniform("uAtlasSize");
  _quadSprites = _quadProgram.Uniform("uSprites");

  glGenVertexArrays(1, &_stripArray);
  glGenBuffers(1, &_stripBuffer);
  glBindVertexArray(_stripArray);
  // glVertexAttribPointer records the buffer bound at the time of the call, so each buffer is
  // bound before its attributes are described.
  glBindBuffer(GL_ARRAY_BUFFER, _stripBuffer);
  glEnableVertexAttribArray(kStripPosition);
  glVertexAttribPointer(kStripPosition, 3, GL_FLOAT, GL_FALSE, sizeof(StripVertex),
                        reinterpret_cast<const void*>(offsetof(StripVertex, position)));
  glEnableVertexAttribArray(kStripColor);
  glVertexAttribPointer(kStripColor, 4, GL_FLOAT, GL_FALSE, sizeof(StripVertex),
                        reinterpret_cast<const void*>(offsetof(StripVertex, color)));

  glGenVertexArrays(1, &_quadArray);
  glGenBuffers(1, &_cornerBuffer);
  glGenBuffers(1, &_quadBuffer);
  glBindVertexArray(_quadArray);
  glBindBuffer(GL_ARRAY_BUFFER, _cornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(kCorner);
  glVertexAttribPointer(kCorner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
  // An instance is five vec4s in the order of their locations.
  for (GLuint a = kCenterMode; a <= kAtlasRect; ++a) {
    glEnableVertexAttribArray(a);
    // kAxisY, location 3, starts at (3 - 1) * 4 * 4 = 32 bytes.
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(QuadInstance),
                          reinterpret_cast<const void*>(static_cast<std::size_t>(a - kCenterMode) * 4 * sizeof(float)));
    // Advances once per instance, while the corner advances per vertex.
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return true;
}

// Two triangles, a0 a1 b1 and a0 b1 b0, sharing the diagonal. Separate triangles let unconnected
// ribbons share one draw call.
void EffectPass::AddRibbonQuad(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1, const float colorA[4],
                               const float colorB[4]) {
  auto vertex = [this](Vector3 p, const float c[4]) { _strips.push_back({{p.x, p.y, p.z}, {c[0], c[1], c[2], c[3]}}); };
  vertex(a0, colorA);
  vertex(a1, colorA);
  vertex(b1, colorB);
  vertex(a0, colorA);
  vertex(b1, colorB);
  vertex(b0, colorB);
}

void EffectPass::BuildStrips(const CameraView& view, double now) {
  _strips.clear();
  for (const TrailRenderer* trail : TrailRenderer::enabledTrails()) {
    if (!trail->isVisible()) continue;
    // A trail with no points yet has n = 1 and adds no quad.
    const int n = trail->pointCount() + 1;  // the points, then the live head
    auto at = [trail, n](int i) { return i < n - 1 ? trail->point(i).position : trail->headPosition(); };
    // Age as a share of the trail's time, 0 at the head: a point born 1.5 s ago in a trail of 2 s
    // gives 0.75. The subtraction is done in double, before narrowing, so that a large clock value
    // does not cost precision.
    auto fraction = [trail, n, now](int i) {
      if (i == n - 1 || trail->time <= 0.0f) return 0.0f;
      return Mathf::Clamp01(static_cast<float>(now - trail->point(i).birth) / trail->time);
    };
    Vector3 side = view.right;
    Vector3 previousLeft, previousRight;
    float previousColor[4] = {};
    for (int i = 0; i < n; ++i) {
      const Vector3 p = at(i);
      // The direction runs from the previous point to the next, clamped at both ends, which
      // smooths the bends. Where it gives no side, the last point's side carries on, or the
      // camera's right at the start.
      side = RibbonSide(at(std::min(i + 1, n - 1)) - at(std::max(i - 1, 0)), view.eye - p, side);
      const float f = fraction(i);
      const float halfWidth = Mathf::Lerp(trail->startWidth, trail->endWidth, f) * 0.5f;
      float color[4];
      Store(Color::Lerp(trail->startColor, trail->endColor, f), color);
      const Vector3 left = p - side * halfWidth, right = p + side * halfWidth;
      // Each quad starts from the edge where the last one ended, so the ribbon has no gaps at its
      // points.
      if (i > 0) AddRibbonQuad(previousLeft, previousRight, left, right, previousColor, color);
      previousLeft = left;
      previousRight = right;
      std::copy(color, color + 4, previousColor);
    }
  }
  for (const LineRenderer* line : LineRenderer::enabledLines()) {
    const Vector3 a = line->positions[0], b = line->positions[1];
    // One side vector, taken at the midpoint, serves both ends and keeps the line's edges
    // parallel.
    const Vector3 side = RibbonSide(b - a, view.eye - (a + b) * 0.5f, view.right) * (line->width * 0.5f);
    float color[4];
    Store(line->color, color);
    AddRibbonQuad(a - side, a + side, b - side, b + side, color, color);
  }
}

// The axes are half extents in world space. The mode travels as a float in the fourth component of
// the centre; the fourth components of the axes are padding.
void EffectPass::AddQuad(Vector3 center, Vector3 axisX, Vector3 axisY, int mode, const float color[4],
                         const float atlasRect[4]) {
  QuadInstance q;
  q.centerMode[0] = center.x;
  q.centerMode[1] = center.y;
  q.centerMode[2] = center.z;
  q.centerMode[3] = static_cast<float>(mode);
  q.axisX[0] = axisX.x;
  q.axisX[1] = axisX.y;
  q.axisX[2] = axisX.z;
  q.axisX[3] = 0.0f;
  q.axisY[0] = axisY.x;
  q.axisY[1] = axisY.y;
  q.axisY[2] = axisY.z;
  q.axisY[3] = 0.0f;
  std::copy(color, color + 4, q.color);
  std::copy(atlasRect, atlasRect + 4, q.atlasRect);
  _quads.push_back(q);
}

void EffectPass::BuildQuads(const CameraView& view, const SpriteAtlas& atlas) {
  _quads.clear();
  for (const ParticleSystem* system : ParticleSystem::enabledSystems()) {
    const int mode = system->additive ? kAdditiveParticle : kParticle;
    for (const ParticleSystem::Particle& p : system->particles()) {
      const float t = p.age / p.lifetime;
      // endSize is a factor on the particle's own size: size 2 with endSize 0 has half extent 0.5
      // midway through its life.
      const float half = p.size * Mathf::LerpUnclamped(1.0f, system->endSize, t) * 0.5f;
      float color[4];
      Store(p.color.WithAlpha(p.color.a * Mathf::LerpUnclamped(1.0f, system->endAlpha, t)), color);
      AddQuad(p.position, view.right * half, view.up * half, mode, color, kNoAtlas);
    }
  }
  for (const Light* light : Light::enabledLights()) {
    if (light->type != Light::Type::Point) continue;
    // Intensity 2 gives 0.7 * (1 - e^-0.7), about 0.35; the alpha never exceeds 0.7.
    const float alpha = GlowAlpha(light->intensity);
    if (alpha <= 0.0f || light->range <= 0.0f) continue;
    // Drawn nearer the camera by its radius, and shrunk to keep its size on screen, so that the
    // ground does not cut the lower half away.
    const Vector3 position = light->transform()->position();
    const Vector3 toEye = view.eye - position;
    const float distance = toEye.magnitude();
    // At most half the way, so the glow never reaches the eye. With range 4 at distance 10, pull
    // is 4 and shrink 0.6: a half extent of 2.4 at distance 6 looks as large as 4 at 10.
    const float pull = std::min(light->range, distance * 0.5f);
    const float shrink = distance > 0.0f ? (distance - pull) / distance : 1.0f;
    const Vector3 center = distance > 0.0f ? position + toEye * (pull / distance) : position;
    float color[4];
    Store(light->color.WithAlpha(alpha), color);
    const float half = light->range * shrink;
    AddQuad(center, view.right * half, view.up * half, kGlow, color, kNoAtlas);
  }
  for (const SpriteRenderer* sprite : SpriteRenderer::enabledSprites()) {
    const Transform* t = sprite->transform();
    const Vector3 scale = t->lossyScale();
    const float hx = sprite->size.x * 0.5f * scale.x, hy = sprite->size.y * 0.5f * scale.y;
    // A billboard takes the camera's axes and ignores the transform's rotation, but keeps its
    // scale.
    const Vector3 axisX = sprite->billboard ? view.right * hx : t->right() * hx;
    const Vector3 axisY = sprite->billboard ? view.up * hy : t->up() * hy;
    const SpriteAtlas::Cell cell = atlas.cell(sprite->sprite);
    const float rect[4] = {cell.x, cell.y, cell.size, cell.size};
    float color[4];
    Store(sprite->color, color);
    AddQuad(t->position(), axisX, axisY, ModeOf(sprite->sprite), color,
            SpriteShapes::IsIcon(sprite->sprite) ? rect : kNoAtlas);
  }
  // Back to front, so that blended quads cover each other correctly.
  _order.clear();
  for (std::size_t i = 0; i < _quads.size(); ++i) {
    const float* c = _quads[i].centerMode;
    const Vector3 d = Vector3{c[0], c[1], c[2]} - view.eye;
    // The squared distance sorts the same way and saves a square root.
    _order.push_back({d.sqrMagnitude(), static_cast<uint32_t>(i)});
  }
  std::sort(_order.begin(), _order.end(), [](const SortKey& a, const SortKey& b) {
    // std::sort is not stable; the index keeps quads at equal distance in the order they were
    // added, so they do not swap from frame to frame.
    return a.distance != b.distance ? a.distance > b.distance : a.index < b.index;
  });
  _sorted.clear();
  // Instances are drawn in buffer order, so the quads themselves are copied into sorted order.
  for (const SortKey& k : _order) _sorted.push_back(_quads[k.index]);
}

int EffectPass::Draw(const CameraView& view, double now, uint32_t spriteTexture, const SpriteAtlas& atlas) {
  BuildStrips(view, now);
  BuildQuads(view, atlas);
  // Leaves before touching any GL state.
  if (_strips.empty() && _sorted.empty()) return 0;
  int calls = 0;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Effects are hidden by nearer geometry already in the depth buffer, but write no depth and so
  // do not cut into each other.
  glDepthMask(GL_FALSE);
  // Ribbons and sprites may be seen from either side.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Expects colours already multiplied by alpha; a fragment with alpha 0 then simply adds its
  // colour.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (!_strips.empty()) {
    const std::size_t bytes = _strips.size() * sizeof(StripVertex);
    glBindVertexArray(_stripArray);
    glBindBuffer(GL_ARRAY_BUFFER, _stripBuffer);
    // Grows with half as much to spare: 1000 bytes needed reserve 1500, so a slowly growing count
    // does not change the size each frame.
    if (bytes > _stripCapacity) _stripCapacity = bytes + bytes / 2;
    // Passing nullptr gives the buffer fresh storage, so the upload need not wait for draws still
    // reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_stripCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _strips.data());
    _stripProgram.Use();
    glUniformMatrix4fv(_stripViewProjection, 1, GL_FALSE, view.viewProjection.m);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_strips.size()));
    ++calls;
  }
  if (!_sorted.empty()) {
    const std::size_t bytes = _sorted.size() * sizeof(QuadInstance);
    glBindVertexArray(_quadArray);
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    if (bytes > _quadCapacity) _quadCapacity = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quadCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _sorted.data());
    _quadProgram.Use();
    glUniformMatrix4fv(_quadViewProjection, 1, GL_FALSE, view.viewProjection.m);
    glUniform2f(_quadAtlasSize, static_cast<float>(atlas.width()), static_cast<float>(atlas.height()));
    // Texture unit 0, the one activated and bound just below.
    glUniform1i(_quadSprites, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture);
    // Four corners per instance, one instance per sorted quad.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_sorted.size()));
    ++calls;
  }
  // glClear respects the depth mask, so leaving it off would stop later depth clears. Blending
  // stays enabled and culling disabled on return.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return calls;
}
