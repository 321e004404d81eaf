/*
 * Drains SDL's event queue and turns touches and keys into queued input, and window changes into
 * notifications. A finger takes a slot in _fingers when it touches down; the slot's index is its
 * pointer id until it lifts or the window loses focus, and moves or lifts without a slot are
 * dropped. The cached drawable size scales touch positions, so a resize refreshes it before
 * onResized is raised.
 */
#include "platform/input/detail/SdlEventPump.h"

#include <SDL.h>

#include "platform/core/Screen.h"
#include "platform/input/WindowEvents.h"

namespace {

KeyCode ToKeyCode(SDL_Keycode key) {
  // SDL's letter codes are consecutive, as are the enum's, so an offset converts them: SDLK_c is 2
  // past SDLK_a and gives KeyCode::C. Digits work the same way.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  switch (key) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    default: return KeyCode::None;
  }
}

}  // namespace

SdlEventPump::SdlEventPump(SDL_Window* window) : _window(window) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  RefreshDrawableSize();
}

void SdlEventPump::RefreshDrawableSize() {
  if (_window) SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
}

Vector2 SdlEventPump::ToScreen(float x, float y) const {
  bool own = _window && _drawableWidth > 0 && _drawableHeight > 0;
  float w = static_cast<float>(own ? _drawableWidth : Screen::width());
  float h = static_cast<float>(own ? _drawableHeight : Screen::height());
  // On a drawable 800 pixels high, a touch at y 0.25 lands at 600.
  return {x * w, (1.0f - y) * h};
}

int SdlEventPump::PointerId(int64_t touchId, int64_t fingerId, bool claim) {
  // Known fingers are looked up first, so a repeated touch-down keeps its slot instead of taking a
  // second one.
  for (std::size_t i = 0; i < _fingers.size(); ++i)
    if (_fingers[i].used && _fingers[i].touchId == touchId && _fingers[i].fingerId == fingerId)
      return static_cast<int>(i);
  if (!claim) return -1;
  for (std::size_t i = 0; i < _fingers.size(); ++i) {
    if (_fingers[i].used) continue;
    _fingers[i] = {true, touchId, fingerId};
    return static_cast<int>(i);
  }
  return -1;
}

void SdlEventPump::Poll() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void SdlEventPump::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN: {
      int id = PointerId(event.tfinger.touchId, event.tfinger.fingerId, true);
      if (id >= 0) Input::QueuePointerDown(id, ToScreen(event.tfinger.x, event.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION: {
      int id = PointerId(event.tfinger.touchId, event.tfinger.fingerId, false);
      if (id >= 0) Input::QueuePointerMove(id, ToScreen(event.tfinger.x, event.tfinger.y));
      break;
    }
    case SDL_FINGERUP: {
      int id = PointerId(event.tfinger.touchId, event.tfinger.fingerId, false);
      if (id < 0) break;
      Input::QueuePointerUp(id, ToScreen(event.tfinger.x, event.tfinger.y));
      _fingers[static_cast<std::size_t>(id)].used = false;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key makes SDL repeat the key-down; skipping repeats leaves one queued press.
      if (event.key.repeat) break;
      KeyCode key = ToKeyCode(event.key.keysym.sym);
      if (key != KeyCode::None) Input::QueueKey(key, event.type == SDL_KEYDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          RefreshDrawableSize();
          bool own = _window && _drawableWidth > 0 && _drawableHeight > 0;
          // SDL's data1 and data2 are the window size, which can differ from the pixel size on
          // high-density displays, so they serve only as a fallback.
          WindowEvents::onResized(own ? _drawableWidth : event.window.data1,
                                  own ? _drawableHeight : event.window.data2);
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED: WindowEvents::onFocusChanged(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Input::QueueReleaseAll();
          // Slots are freed with the release, so a later move or lift of a finger still down finds
          // no id.
          for (Finger& f : _fingers) f.used = false;
          WindowEvents::onFocusChanged(false);
          break;
        default: break;
      }
      break;
    case SDL_QUIT: WindowEvents::onQuitRequested(); break;
    default: break;
  }
}
