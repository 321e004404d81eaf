#pragma once

// The drawable surface in pixels. Screen points have their origin at the bottom-left corner,
// x to the right and y up; the input layer converts the window's top-left coordinates.
// Headless runs keep the default portrait size.
class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  static int width() { return s_width; }
  static int height() { return s_height; }
  static void SetSize(int width, int height) {
    s_width = width > 0 ? width : 1;
    s_height = height > 0 ? height : 1;
  }

 private:
  static inline int s_width = kDefaultWidth;
  static inline int s_height = kDefaultHeight;
};
