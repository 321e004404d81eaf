#pragma once

#include <filesystem>

// What the engine is told about the game it runs: the names it shows and looks for, and where the
// game's assets are.
class GameIdentity {
 public:
  static constexpr const char* kTitle = "Evac Squad";  // the window's title
  // The data folder's name ($XDG_DATA_HOME/evacsquad, ~/.local/share/evacsquad).
  static constexpr const char* kFolderName = "evacsquad";
  // The environment variable that may name the interface font's file.
  static constexpr const char* kFontVariable = "EVACSQUAD_FONT";
  static constexpr const char* kLogPrefix = "[evacsquad] ";

  // Gives the engine the log prefix and the font variable; first thing at start-up.
  static void Apply();
  // The game's assets folder: assets/ beside the executable, else the installed one
  // (<prefix>/share/evacsquad/assets for <prefix>/bin/evacsquad), else the source tree's, which a
  // build that is not installed reads.
  static std::filesystem::path AssetsRoot();
};
