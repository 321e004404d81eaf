#pragma once

#include <memory>
#include <string>

#include "platform/render/FramePacer.h"

class SdlEventPump;
struct SDL_Window;

// How the window opens.
struct WindowSettings {
  int width = 540;  // pixels; portrait, as on a phone
  int height = 960;
  bool fullscreen = false;  // desktop-sized borderless fullscreen
  bool resizable = true;
  bool vsync = true;       // swap on the display's refresh where the driver can
  int multisamples = 0;    // anti-aliasing samples; 0 for none (costly on software renderers)
  const char* title = "";  // UTF-8, in the window's title bar
};

// The game's window with its OpenGL ES 3.0 context. Opening sets SDL's mouse-as-touch hint (the
// input layer relies on it) before the video system starts, keeps Screen at the drawable size
// (also through WindowEvents::onResized) and honours the sleep setting. Present swaps and paces
// frames to ApplicationSettings::targetFrameRate() when vertical sync does not.
class Window {
 public:
  Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // False, with error() saying why, when there is no display or no suitable GL context.
  [[nodiscard]] bool Open(const WindowSettings& settings);
  void Close();
  bool isOpen() const { return _window != nullptr; }
  const std::string& error() const { return _error; }

  // Hands the pending window, touch and key events to Input and WindowEvents (see SdlEventPump);
  // once a frame, before the engine's frame.
  void PollEvents();
  // Shows the frame drawn since the last call, then waits out the rest of the frame time.
  void Present();

  int drawableWidth() const { return _drawableWidth; }
  int drawableHeight() const { return _drawableHeight; }

 private:
  bool Fail(const std::string& what);
  void OnResized(int width, int height);
  void SyncDrawableSize();
  void ApplySleepSetting();

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  std::unique_ptr<SdlEventPump> _events;
  bool _videoStarted = false;
  int _screenSaverAllowed = -1;  // unknown until first applied
  int _drawableWidth = 0;
  int _drawableHeight = 0;
  std::string _error;
  FramePacer _pacer;
};
