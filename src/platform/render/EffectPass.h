#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/ShaderProgram.h"

class SpriteAtlas;

// The camera a pass draws for: its view-projection and its basis in world space.
struct CameraView {
  Matrix4x4 viewProjection;
  Vector3 eye;
  Vector3 right;
  Vector3 up;
};

// Draws what is blended over the meshes: trails and lines as camera-facing ribbons, then
// particles, point-light glows and world sprites as camera-facing (or oriented) quads sorted back
// to front, all in one instanced call. Buffers are kept between frames. Needs a current GL context.
class EffectPass {
 public:
  EffectPass() = default;
  EffectPass(const EffectPass&) = delete;
  EffectPass& operator=(const EffectPass&) = delete;
  ~EffectPass();

  [[nodiscard]] bool Initialize();
  // `now` is the game time trails age by. Returns the number of draw calls made.
  int Draw(const CameraView& view, double now, uint32_t spriteTexture, const SpriteAtlas& atlas);

 private:
  struct StripVertex {
    float position[3];
    float color[4];
  };
  struct QuadInstance {
    float centerMode[4];
    float axisX[4];
    float axisY[4];
    float color[4];
    float atlasRect[4];
  };
  struct SortKey {
    float distance;
    uint32_t index;
  };

  void BuildStrips(const CameraView& view, double now);
  void BuildQuads(const CameraView& view, const SpriteAtlas& atlas);
  void AddRibbonQuad(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1, const float colorA[4], const float colorB[4]);
  void AddQuad(Vector3 center, Vector3 axisX, Vector3 axisY, int mode, const float color[4], const float atlasRect[4]);

  ShaderProgram _stripProgram;
  ShaderProgram _quadProgram;
  int _stripViewProjection = -1;
  int _quadViewProjection = -1;
  int _quadAtlasSize = -1;
  int _quadSprites = -1;
  uint32_t _stripArray = 0;
  uint32_t _stripBuffer = 0;
  std::size_t _stripCapacity = 0;
  uint32_t _quadArray = 0;
  uint32_t _cornerBuffer = 0;
  uint32_t _quadBuffer = 0;
  std::size_t _quadCapacity = 0;
  std::vector<StripVertex> _strips;
  std::vector<QuadInstance> _quads;
  std::vector<QuadInstance> _sorted;
  std::vector<SortKey> _order;
};
