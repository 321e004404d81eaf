#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include <stb/stb_image.h>

#include "support/TempDir.h"

namespace {

// The game in a real window (under Xvfb in CI): its last frame written as a PNG must show the
// level scene, not a blank or single-coloured frame.
TEST(WindowedRun, ScreenshotOfTheLevelSceneShowsASceneNotAFlatColour) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command runs these under xvfb-run)";
  TempDir dir;
  const std::string shot = (dir / "shot.png").string();
  const std::string cmd = std::string(EVACSQUAD_BINARY) + " --frames 240 --screenshot '" + shot + "' --data-dir '" +
                          (dir / "D").string() + "' 2>'" + (dir / "log.txt").string() + "'";
  ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  std::set<int> colours;  // coarse buckets, so antialiasing alone does not count
  for (int i = 0; i < w * h; i += 7) {
    const unsigned char* p = pixels + i * 3;
    colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
  }
  stbi_image_free(pixels);
  EXPECT_GE(colours.size(), 4u);
}

}  // namespace
