/*
 * Passes the game's names to the engine and searches for its assets. A candidate folder counts
 * only if it has a templates directory; the last resort, the source tree's path, is returned
 * without that check.
 */
#include "app/GameIdentity.h"

#include <system_error>

#include "platform/core/Debug.h"
#include "platform/core/Platform.h"
#include "platform/render/FontLocator.h"

namespace {

// An assets folder is one with templates in it.
bool HoldsAssets(const std::filesystem::path& folder) {
  // With an error code, a folder that is missing or cannot be read gives false instead of an
  // exception.
  std::error_code error;
  return std::filesystem::is_directory(folder / "templates", error);
}

}  // namespace

void GameIdentity::Apply() {
  Debug::SetLinePrefix(kLogPrefix);
  FontLocator::SetEnvironmentVariable(kFontVariable);
}

std::filesystem::path GameIdentity::AssetsRoot() {
  if (const std::filesystem::path executable = Platform::ExecutableFolder(); !executable.empty()) {
    for (const std::filesystem::path& candidate : {executable / "assets", executable / EVACSQUAD_INSTALLED_ASSETS}) {
      if (HoldsAssets(candidate)) return candidate.lexically_normal();
    }
  }
  return EVACSQUAD_SOURCE_ASSETS;
}
