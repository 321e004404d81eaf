#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <stb/stb_image.h>

#include "support/TempDir.h"

namespace {

std::string ReadLog(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game in a real window: its last frame written as a PNG must show the level scene, not a
// blank or single-coloured frame. It runs on an X server of its own, so that no other test's
// window takes the focus (a window without focus pauses the game).
TEST(WindowedRun, ScreenshotOfTheLevelSceneShowsASceneNotAFlatColour) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::string(driver) == "dummy")
    GTEST_SKIP() << "this run opens no windows";
  TempDir dir;
  const std::string shot = (dir / "shot.png").string();
  const std::string cmd = std::string("xvfb-run -a -s '-screen 0 1280x1024x24' ") + EVACSQUAD_BINARY +
                          " --frames 240 --screenshot '" + shot + "' --data-dir '" + (dir / "D").string() + "' 2>'" +
                          (dir / "log.txt").string() + "'";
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
  const int first = pixels[0] << 16 | pixels[1] << 8 | pixels[2];
  stbi_image_free(pixels);
  EXPECT_GE(colours.size(), 4u) << "first pixel #" << std::hex << first << "; log:\n" << ReadLog(dir / "log.txt");
}

}  // namespace
