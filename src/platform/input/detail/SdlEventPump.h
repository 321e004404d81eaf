#pragma once

#include <array>
#include <cstdint>

#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

struct SDL_Window;
union SDL_Event;

// Turns SDL's events into Input events and WindowEvents; windowed runs call Poll once per frame
// before the engine's frame. Headless runs have no SDL and no pump.
//
// The pointer is driven by touch events only. The pump switches on SDL's mouse-to-touch hint, so
// a click of the left mouse button arrives as a touch as well; the mouse events themselves (and
// the mouse events SDL makes up from real touches) are ignored, so one click is one press.
// Touch positions (0..1 from the window's top-left) become screen pixels from the bottom-left of
// the drawable. Losing the focus releases every held touch and key.
class SdlEventPump {
 public:
  // The window whose drawable size converts touch positions; without one, Screen's size is used.
  explicit SdlEventPump(SDL_Window* window = nullptr);

  void Poll();
  // Handles one event (Poll calls it for each pending event).
  void Handle(const SDL_Event& event);

 private:
  struct Finger {
    bool used = false;
    int64_t touchId = 0;
    int64_t fingerId = 0;
  };

  // The small pointer id of a finger; -1 when every slot is taken (or, without `claim`, unknown).
  int PointerId(int64_t touchId, int64_t fingerId, bool claim);
  Vector2 ToScreen(float x, float y) const;
  void RefreshDrawableSize();

  SDL_Window* _window;
  int _drawableWidth = 0;
  int _drawableHeight = 0;
  std::array<Finger, Input::kMaxTouches> _fingers{};
};
