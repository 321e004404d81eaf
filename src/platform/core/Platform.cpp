/*
 * Asks SDL for the program's folder and frees SDL's string once it is copied.
 */
#include "platform/core/Platform.h"

#include <SDL.h>

std::filesystem::path Platform::ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

void Platform::Shutdown() { SDL_Quit(); }
