#pragma once

#include "platform/outside/WebPages.h"

// Opens pages through the desktop's or phone's browser (SDL_OpenURL).
class SdlWebPages final : public WebPages {
 protected:
  bool Launch(const std::string& url) override;
};
