/*
 * Runs an SDL window and its GL context from opening to teardown. Open starts the video system,
 * then creates the window, the context and the event pump; a failing step goes through Fail, which
 * releases what was already built. Per frame, the caller polls events and later presents, and
 * presenting also refreshes the drawable size and the sleep setting. Close is both the first step
 * of Open and the destructor's work, so it checks what exists before releasing it.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/input/WindowEvents.h"
#include "platform/input/detail/SdlEventPump.h"
#include "platform/time/ApplicationSettings.h"

namespace {

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL reads these process-wide attributes when a window is created, so this must run before
// SDL_CreateWindow. They stay set, which is why the retry without multisampling has to call it
// again with 0.
void SetContextAttributes(int multisamples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 0 ? multisamples : 0);
}

}  // namespace

Window::Window() = default;
Window::~Window() { Close(); }

bool Window::Fail(const std::string& what) {
  // SDL_GetError is read before Close, whose own SDL calls could replace the message.
  _error = what + ": " + SDL_GetError();
  Debug::LogError("Window: " + _error);
  Close();
  return false;
}

bool Window::Open(const WindowSettings& settings) {
  Close();
  _error.clear();
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("no display to open a window on");
  _videoStarted = true;

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int width = settings.width > 0 ? settings.width : Screen::kDefaultWidth;
  const int height = settings.height > 0 ? settings.height : Screen::kDefaultHeight;
  SetContextAttributes(settings.multisamples);
  _window = SDL_CreateWindow(settings.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  // A driver may offer no multisampled format, so one more try is made without it.
  if (!_window && settings.multisamples > 0) {
    SetContextAttributes(0);
    _window = SDL_CreateWindow(settings.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  }
  if (!_window) return Fail("the window could not be created");
  _context = SDL_GL_CreateContext(_window);
  if (!_context) return Fail("no OpenGL ES 3.0 context");
  if (SDL_GL_MakeCurrent(_window, _context) != 0) return Fail("the GL context could not be made current");
  if (settings.vsync && SDL_GL_SetSwapInterval(1) != 0)
    Debug::Log("Window: no vertical sync; frames are paced by waiting");
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);

  WindowEvents::onResized.Subscribe<&Window::OnResized>(this);
  _events = std::make_unique<SdlEventPump>();
  SyncDrawableSize();
  ApplySleepSetting();
  return true;
}

void Window::Close() {
  _events.reset();
  if (_window) WindowEvents::onResized.Unsubscribe<&Window::OnResized>(this);
  // The context goes before the window it was made for.
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  _context = nullptr;
  _window = nullptr;
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  _videoStarted = false;
  _screenSaverAllowed = -1;
}

void Window::OnResized(int width, int height) {
  _drawableWidth = width;
  _drawableHeight = height;
  Screen::SetSize(width, height);
}

void Window::SyncDrawableSize() {
  int width = 0, height = 0;
  // With high DPI allowed, the drawable can have more pixels than the requested window size: 540
  // by 960 at scale 2 gives 1080 by 1920.
  SDL_GL_GetDrawableSize(_window, &width, &height);
  if (width != _drawableWidth || height != _drawableHeight) OnResized(width, height);
}

// _screenSaverAllowed starts at -1, which matches neither 0 nor 1, so the first call after opening
// reaches SDL; later calls do so only when the setting changes.
void Window::ApplySleepSetting() {
  const int allowed = ApplicationSettings::sleepTimeout() == ApplicationSettings::kNeverSleep ? 0 : 1;
  if (allowed == _screenSaverAllowed) return;
  if (allowed)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
  _screenSaverAllowed = allowed;
}

void Window::PollEvents() {
  if (_events) _events->Poll();
}

void Window::Present() {
  if (!_window) return;
  SDL_GL_SwapWindow(_window);
  SyncDrawableSize();
  ApplySleepSetting();
  // The clock is read after the swap, so time the swap spent blocked on vertical sync already
  // counts.
  const double wait = _pacer.Wait(Seconds(), ApplicationSettings::effectiveFrameRate());
  if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}
