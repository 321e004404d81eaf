#pragma once

#include "platform/core/Event.h"

// What the window reports besides input: the event pump raises these, the window layer and the
// program react (the drawable resized, focus lost or regained, the player closed the window).
struct WindowEvents {
  static inline Event<int, int> onResized;   // new drawable width, height in pixels
  static inline Event<bool> onFocusChanged;  // true when the window gains focus
  static inline Event<> onQuitRequested;
};
