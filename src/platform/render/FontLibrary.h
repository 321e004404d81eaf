#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/GlyphAtlas.h"

// The interface font in its regular and bold faces: one glyph atlas per face and pixel size, made
// on first use.
class FontLibrary {
 public:
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 200;

  FontLibrary() = default;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

  // Starts the font engine and finds the font files. False (logged) when no font exists; texts are
  // then left out and everything else still draws.
  [[nodiscard]] bool Open();
  bool isOpen() const { return _open; }

  // nullptr when the font is missing or cannot be read at that size.
  GlyphAtlas* Atlas(bool bold, int pixelSize);

 private:
  struct Entry {
    bool bold;
    int pixelSize;
    std::unique_ptr<GlyphAtlas> atlas;  // null: opening failed, not tried again
  };

  bool _open = false;
  std::filesystem::path _paths[2];  // regular, bold
  std::vector<Entry> _atlases;
};
