/*
 * Runs the frame: it owns the sprite texture, the font library, the batch builder and the three
 * passes, and calls them in a fixed order. Initialize creates them and sets the ready flag last;
 * OnRender and SaveScreenshot check that flag before touching GL. For each camera OnRender
 * rebuilds the shared batches, draws the meshes from them and then the effects, and after the
 * cameras it draws the interface once. Shutdown undoes Initialize and also serves the destructor.
 */
#include "platform/render/RenderSystem.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectPass.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPass.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBatchBuilder.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/UiPass.h"
#include "platform/time/Time.h"
#include "platform/ui/UiDrawList.h"

namespace {

constexpr int kSoftwareFlushTriangles = 16384;

// Recognises CPU rasterisers by a part of the GL renderer string. Without a string the answer is
// false, which leaves the mesh pass's flush interval as it is.
bool IsSoftwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  const std::string_view renderer(name);
  return renderer.find("llvmpipe") != std::string_view::npos || renderer.find("softpipe") != std::string_view::npos ||
         renderer.find("SwiftShader") != std::string_view::npos;
}

// The first enabled directional light replaces both the default direction and the default colour;
// further ones are ignored, as the shader takes a single sun.
SceneLighting LightingNow() {
  SceneLighting lighting;
  lighting.sky = RenderSettings::ambientSky;
  lighting.ground = RenderSettings::ambientGround;
  Vector3 travel = RenderSettings::defaultSunDirection;
  Color sun = RenderSettings::defaultSunColor * RenderSettings::defaultSunIntensity;
  for (const Light* light : Light::enabledLights()) {
    if (light->type != Light::Type::Directional) continue;
    travel = light->transform()->forward();
    sun = light->color * light->intensity;
    break;
  }
  // Negated because the shader's dot product needs the way towards the sun, while travel is the
  // way the light goes.
  lighting.toSun = -travel.normalized();
  lighting.sun = sun;
  return lighting;
}

}  // namespace

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() { Shutdown(); }

// Can be called repeatedly: the pointers are then already empty and the texture id is 0. After an
// earlier call the destructor therefore issues no GL calls from here.
void RenderSystem::Shutdown() {
  _ready = false;
  _interface.reset();
  _effects.reset();
  _meshes.reset();
  _batches.reset();
  _fonts.reset();
  _sprites.reset();
  if (_spriteTexture) glDeleteTextures(1, &_spriteTexture);
  _spriteTexture = 0;
}

// A second call while ready changes nothing. After a failure the flag stays false, so OnRender
// draws nothing, and the objects made so far remain until Shutdown or the next attempt replaces
// them.
bool RenderSystem::Initialize() {
  if (_ready) return true;
  _sprites = std::make_unique<SpriteAtlas>();
  _fonts = std::make_unique<FontLibrary>();
  _batches = std::make_unique<RenderBatchBuilder>();
  _meshes = std::make_unique<MeshPass>();
  _effects = std::make_unique<EffectPass>();
  _interface = std::make_unique<UiPass>();
  if (!_meshes->Initialize() || !_effects->Initialize() || !_interface->Initialize()) {
    Debug::LogError("Render: the renderer could not be set up");
    return false;
  }
  if (IsSoftwareRenderer()) _meshes->SetFlushInterval(kSoftwareFlushTriangles);
  _sprites->Build();
  glGenTextures(1, &_spriteTexture);
  glBindTexture(GL_TEXTURE_2D, _spriteTexture);
  // Rows hold one byte per pixel without padding; the default alignment of 4 would misread widths
  // that are not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _sprites->width(), _sprites->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               _sprites->pixels().data());
  // The default minifying filter expects mipmaps; with the single level uploaded here the texture
  // would be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (!_fonts->Open()) Debug::LogWarning("Render: drawing without texts");
  _ready = true;
  return true;
}

void RenderSystem::OnRender() {
  if (!_ready) return;
  _stats = {};
  const int width = Screen::width(), height = Screen::height();
  glViewport(0, 0, width, height);
  // glClear respects the depth mask, so writing must be on again before the depth buffer can be
  // cleared.
  glDepthMask(GL_TRUE);
  // With no camera the loop below clears nothing, so the frame is blanked here and the interface
  // is still drawn on black.
  if (Camera::allCameras().empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  const SceneLighting lighting = LightingNow();
  for (Camera* camera : Camera::allCameras()) {
    if (camera->clearColor) {
      const Color c = camera->backgroundColor;
      glClearColor(c.r, c.g, c.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      // Keeps the colours of earlier cameras but drops their depth, so that this camera's objects
      // are not hidden behind them.
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Transform* t = camera->transform();
    const CameraView view{camera->viewProjectionMatrix(), t->position(), t->right(), t->up()};
    // Culling and order depend on the camera, and Build overwrites the previous result, so Draw
    // and the statistics must read it before the next camera's turn.
    _batches->Build(MeshRenderer::enabledRenderers(), view.viewProjection, view.eye);
    _stats.drawCalls += _meshes->Draw(*_batches, view.viewProjection, lighting);
    _stats.drawCalls += _effects->Draw(view, Time::time(), _spriteTexture, *_sprites);
    _stats.meshInstances += static_cast<int>(_batches->instances().size());
    _stats.culledRenderers += _batches->culledCount();
  }
  _stats.drawCalls += _interface->Draw(UiDrawList::Current(), width, height, _spriteTexture, *_sprites, *_fonts);
  _meshes->EndFrame();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) const {
  if (!_ready) {
    Debug::LogError("Render: no screenshot without a renderer");
    return false;
  }
  const int width = Screen::width(), height = Screen::height();
  std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // Empties the queue of older errors, so that the check after the read reports only the read
  // itself.
  while (glGetError() != GL_NO_ERROR) {
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) {
    Debug::LogError("Render: the frame could not be read back for a screenshot");
    return false;
  }
  // GL rows run from the bottom; the file's from the top.
  std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  // With a height of 720, GL row 0 lands in file row 719. The fourth byte, alpha, is dropped.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < 3; ++k)
        rgb[(static_cast<std::size_t>(height - 1 - y) * width + x) * 3 + k] =
            rgba[(static_cast<std::size_t>(y) * width + x) * 4 + k];
  std::error_code error;
  // The error code only keeps this call from throwing; a folder that could not be made shows up as
  // a failed write below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    Debug::Logf(Debug::Level::Error, "Render: cannot write the screenshot ", path.string());
    return false;
  }
  Debug::Logf(Debug::Level::Info, "Render: screenshot written to ", path.string());
  return true;
}
