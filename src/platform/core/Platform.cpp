#include "platform/core/Platform.h"

#include <SDL.h>

void Platform::Shutdown() { SDL_Quit(); }
