#pragma once

// How the program reacts to the window: closing it ends the run (progress is saved on the way
// out), and losing focus pauses the game until the focus comes back, as a phone does when the
// player switches away. A pause the game was already in (a level-up choice) is left alone.
class AppLifecycle {
 public:
  AppLifecycle();
  AppLifecycle(const AppLifecycle&) = delete;
  AppLifecycle& operator=(const AppLifecycle&) = delete;
  ~AppLifecycle();

  bool quitRequested() const { return s_quit; }

 private:
  static void OnQuitRequested();
  static void OnFocusChanged(bool focused);

  static inline bool s_quit = false;
  static inline bool s_pausedByFocus = false;
};
