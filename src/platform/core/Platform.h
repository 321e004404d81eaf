#pragma once

// The libraries under the engine, as a whole.
class Platform {
 public:
  // Releases what the window and device libraries still hold. Call it last, once every window,
  // haptic device and engine is gone.
  static void Shutdown();
};
