/*
 * Opens the font engine once, then hands out glyph atlases from a list searched by face and size.
 * Open must succeed before Atlas returns anything but null.
 */
#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/render/FontLocator.h"

FontLibrary::~FontLibrary() {
  // Atlases close their fonts when destroyed, which must happen before TTF_Quit; the member itself
  // would be destroyed only after this body.
  _atlases.clear();
  if (_open) TTF_Quit();
}

bool FontLibrary::Open() {
  if (_open) return true;
  const auto regular = FontLocator::Find(false);
  if (!regular) {
    const std::string& variable = FontLocator::environmentVariable();
    Debug::Logf(Debug::Level::Error, "Font: DejaVu Sans not found (install fonts-dejavu-core",
                variable.empty() ? "" : " or set ", variable, "); texts will not be drawn");
    return false;
  }
  if (TTF_Init() != 0) {
    Debug::Logf(Debug::Level::Error, "Font: the font engine did not start: ", TTF_GetError());
    return false;
  }
  _paths[0] = *regular;
  // Without a bold file, bold text uses the regular face.
  _paths[1] = FontLocator::Find(true).value_or(*regular);
  _open = true;
  return true;
}

GlyphAtlas* FontLibrary::Atlas(bool bold, int pixelSize) {
  if (!_open) return nullptr;
  // Clamping comes before the search, so sizes 200 and 300 share one entry.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  for (const Entry& e : _atlases)
    if (e.bold == bold && e.pixelSize == pixelSize) return e.atlas.get();
  auto atlas = std::make_unique<GlyphAtlas>(_paths[bold ? 1 : 0], pixelSize);
  if (!atlas->valid()) atlas.reset();
  _atlases.push_back({bold, pixelSize, std::move(atlas)});
  return _atlases.back().atlas.get();
}
