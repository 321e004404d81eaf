#pragma once

#include <filesystem>
#include <memory>

#include "platform/object/EngineSystem.h"

class EffectPass;
class FontLibrary;
class MeshPass;
class SpriteAtlas;
class UiPass;
class RenderBatchBuilder;

// What the last frame drew.
struct RenderStats {
  int drawCalls = 0;
  int meshInstances = 0;
  int culledRenderers = 0;
};

// Draws the world and the interface each frame, once started on a window (windowed runs); until
// then, and after Shutdown, it draws nothing. For every enabled camera in depth order: clear (or
// keep what earlier cameras drew), opaque meshes in instanced batches, transparent meshes back to
// front, trails and lines, then particles, glows and world sprites. Last, the interface's draw
// list over everything. Needs the window's GL context to be current from Initialize to Shutdown.
class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;
  ~RenderSystem() override;

  // Builds the shaders, the sprite image and opens the font. False (logged) when the GL side
  // cannot be set up; a missing font is logged and only leaves texts out.
  [[nodiscard]] bool Initialize();
  // Releases the GL objects, before the window's context goes; drawing stops until Initialize.
  void Shutdown();
  bool isReady() const { return _ready; }

  void OnRender() override;

  // Writes the frame just drawn, before the window presents it, as a PNG (rows top first).
  // Creates missing folders. False (logged) when reading or writing fails.
  [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& path) const;

  const RenderStats& stats() const { return _stats; }

 private:
  bool _ready = false;
  RenderStats _stats;
  uint32_t _spriteTexture = 0;
  std::unique_ptr<SpriteAtlas> _sprites;
  std::unique_ptr<FontLibrary> _fonts;
  std::unique_ptr<RenderBatchBuilder> _batches;
  std::unique_ptr<MeshPass> _meshes;
  std::unique_ptr<EffectPass> _effects;
  std::unique_ptr<UiPass> _interface;
};
