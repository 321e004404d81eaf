#pragma once

#include <filesystem>

// The libraries under the engine, as a whole.
class Platform {
 public:
  // The folder of the running program's executable; empty when the system cannot tell.
  static std::filesystem::path ExecutableFolder();

  // Releases what the window and device libraries still hold. Call it last, once every window,
  // haptic device and engine is gone.
  static void Shutdown();
};
