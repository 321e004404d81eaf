#include "platform/outside/SdlWebPages.h"

#include <SDL.h>

#include "platform/core/Debug.h"

bool SdlWebPages::Launch(const std::string& url) {
  // SDL's error text may be stale from an earlier call: only the return value tells.
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Debug::Logf(Debug::Level::Warning, "Web page ", url, " could not be opened in the browser");
  return false;
}
