#include <gtest/gtest.h>

#include <SDL.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "app/WindowedRunner.h"
#include "platform/core/Screen.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Window.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// These tests draw through a real window and skip where no display exists (run them under
// xvfb-run on a headless machine).

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Rgb {
  int r, g, b;
};

// A screenshot read back from disk; pixels addressed like the screen, from the bottom-left.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& path) {
    _data = stbi_load(path.c_str(), &_width, &_height, &_channels, 3);
  }
  ~Picture() { stbi_image_free(_data); }
  bool loaded() const { return _data != nullptr; }
  int width() const { return _width; }
  int height() const { return _height; }
  Rgb At(int x, int y) const {
    const unsigned char* p = _data + ((_height - 1 - y) * _width + x) * 3;
    return {p[0], p[1], p[2]};
  }

 private:
  unsigned char* _data = nullptr;
  int _width = 0, _height = 0, _channels = 0;
};

bool DisplayAvailable(std::string& why) {
  Window probe;
  if (probe.Open(WindowSettings{})) return true;
  why = probe.error();
  return false;
}

bool PumpUntilQuit() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT) return false;
  return true;
}

std::filesystem::path TempFile(const char* name) {
  return std::filesystem::temp_directory_path() / ("evacsquad_" + std::to_string(getpid()) + "_" + name);
}

// Three boxes in a row on a grey ground, seen from above and behind as the game's camera sees the
// squad, a magenta panel in the lower-left corner and a white Cyrillic title at the top.
class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string why; !DisplayAvailable(why)) GTEST_SKIP() << "no display: " << why;
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    GameObject* go = GameObject::Create("camera");
    go->SetTag(Camera::kMainCameraTag);
    _camera = go->AddComponent<Camera>();
    _camera->backgroundColor = Color::FromBytes(20, 30, 200);
    go->transform()->SetPosition({0, 14.31f, -15.83f});
    go->transform()->SetEulerAngles({42, 0, 0});
    Add(PrimitiveType::Plane, {0, 0, 0}, {80, 1, 80}, Color::FromBytes(128, 128, 128));
    Add(PrimitiveType::Box, {-4, 1, 2}, {2, 2, 2}, Color::FromBytes(230, 40, 40));
    Add(PrimitiveType::Box, {0, 1, 2}, {2, 2, 2}, Color::FromBytes(40, 210, 40));
    Add(PrimitiveType::Box, {4, 1, 2}, {2, 2, 2}, Color::FromBytes(40, 60, 230));
  }

  void Add(PrimitiveType type, Vector3 position, Vector3 scale, Color color) {
    GameObject* go = GameObject::Create("shape");
    go->AddComponent<MeshRenderer>(type, Material::Opaque(color));
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
  }
  // A magenta panel in the lower-left corner and a white Cyrillic title with a dark outline at the
  // top, on a screen canvas (reference pixels are screen pixels at the default screen size).
  static void AddInterface() {
    RectTransform* root = Canvas::Create("interface")->GetComponent<RectTransform>();
    auto place = [root](UiRect rect) {
      RectTransform* element = RectTransform::Create("element", root);
      element->SetAnchors({0, 0}, {0, 0});
      element->SetPivot({0, 0});
      element->SetAnchoredPosition({rect.x, rect.y});
      element->SetSizeDelta({rect.width, rect.height});
      return element->gameObject();
    };
    place({20, 20, 120, 80})->AddComponent<Image>()->SetColor(Color::FromBytes(255, 0, 255));
    auto* title = place({0, 840, 540, 100})->AddComponent<Text>();
    title->SetText("Военные ботинки");  // an ability title of the game
    title->SetFontSize(48);
    title->SetBold(true);
    title->SetOutlineColor(Color::black());
  }

  Engine _engine;
  Camera* _camera = nullptr;
};

TEST_F(SceneFixture, DrawsTheWorldAndTheInterfaceWhereTheCameraSaysTheyAre) {
  const auto shot = TempFile("scene.png");
  RunOptions options;
  options.frames = 3;
  options.frameTime = kFrame;
  options.screenshot = shot;
  AddInterface();
  ASSERT_EQ(WindowedRunner::Run(options, _engine, PumpUntilQuit), 0);
  Picture picture(shot);
  ASSERT_TRUE(picture.loaded());
  ASSERT_EQ(picture.width(), Screen::kDefaultWidth);
  ASSERT_EQ(picture.height(), Screen::kDefaultHeight);

  std::set<int> colours;
  for (int y = 0; y < picture.height(); y += 7)
    for (int x = 0; x < picture.width(); x += 7) {
      const Rgb c = picture.At(x, y);
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 20u) << "blank or nearly single-coloured";

  // Each box shows its own colour where the camera projects its top: the handedness and the
  // projection agree with the engine's conversions.
  struct Expect {
    Vector3 world;
    int dominant;  // 0 red, 1 green, 2 blue
  };
  for (const Expect& e : {Expect{{-4, 2, 2}, 0}, Expect{{0, 2, 2}, 1}, Expect{{4, 2, 2}, 2}}) {
    const Vector3 s = _camera->WorldToScreenPoint(e.world);
    const Rgb c = picture.At(static_cast<int>(s.x), static_cast<int>(s.y));
    const int channels[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) {
      if (k == e.dominant) continue;
      EXPECT_GT(channels[e.dominant], channels[k] + 60) << "box at x=" << e.world.x;
    }
  }
  // The one-sided ground faces the camera (winding and culling agree): grey, not the sky.
  const Vector3 ground = _camera->WorldToScreenPoint({0, 0, -3});
  const Rgb g = picture.At(static_cast<int>(ground.x), static_cast<int>(ground.y));
  EXPECT_LT(std::abs(g.r - g.b), 30);
  EXPECT_GT(g.r, 60);

  const Rgb panel = picture.At(80, 60);
  EXPECT_EQ(panel.r, 255);
  EXPECT_EQ(panel.g, 0);
  EXPECT_EQ(panel.b, 255);

  int white = 0, dark = 0;
  for (int y = 840; y < 940; ++y)
    for (int x = 100; x < 440; ++x) {
      const Rgb c = picture.At(x, y);
      white += c.r > 230 && c.g > 230 && c.b > 230 ? 1 : 0;
      dark += c.r < 40 && c.g < 40 && c.b < 40 ? 1 : 0;
    }
  EXPECT_GT(white, 1500) << "the title's glyphs";
  EXPECT_GT(dark, 300) << "the title's outline";
  std::filesystem::remove(shot);
}

TEST_F(SceneFixture, StopsAfterTheGameTimeAskedForOrWhenTheInputSaysQuit) {
  RunOptions options;
  options.seconds = 0.5;
  options.frameTime = 0.1f;
  ASSERT_EQ(WindowedRunner::Run(options, _engine, PumpUntilQuit), 0);
  EXPECT_EQ(Time::frameCount(), 5u);

  // Quitting on the third pump still leaves a screenshot of the last frame.
  const auto shot = TempFile("quit.png");
  RunOptions quitting;
  quitting.frameTime = kFrame;
  quitting.screenshot = shot;
  int pumps = 0;
  ASSERT_EQ(WindowedRunner::Run(quitting, _engine, [&pumps] { return ++pumps < 3; }), 0);
  EXPECT_EQ(Time::frameCount(), 7u);
  Picture picture(shot);
  ASSERT_TRUE(picture.loaded());
  const Vector3 box = _camera->WorldToScreenPoint({0, 2, 2});
  const Rgb c = picture.At(static_cast<int>(box.x), static_cast<int>(box.y));
  EXPECT_GT(c.g, c.r + 60);
  std::filesystem::remove(shot);
}

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

TEST(Window, WithoutADisplayOpeningFailsWithAReason) {
  ScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
  ScopedEnvironment display("DISPLAY", ":9417");
  Window window;
  EXPECT_FALSE(window.Open(WindowSettings{}));
  EXPECT_FALSE(window.isOpen());
  EXPECT_NE(window.error().find("display"), std::string::npos) << window.error();
  Engine engine;
  RunOptions options;
  options.frames = 1;
  EXPECT_EQ(WindowedRunner::Run(options, engine, PumpUntilQuit), WindowedRunner::kWindowFailed);
}

TEST(Window, ScreenFollowsTheDrawableSize) {
  if (std::string why; !DisplayAvailable(why)) GTEST_SKIP() << "no display: " << why;
  Window window;
  WindowSettings settings;
  settings.width = 300;
  settings.height = 500;
  ASSERT_TRUE(window.Open(settings));
  EXPECT_EQ(Screen::width(), window.drawableWidth());
  EXPECT_EQ(Screen::height(), window.drawableHeight());
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 360, 640);
  for (int i = 0; i < 20 && Screen::width() != 360; ++i) {
    PumpUntilQuit();
    window.Present();
    SDL_Delay(5);
  }
  EXPECT_EQ(Screen::width(), 360);
  EXPECT_EQ(Screen::height(), 640);
  window.Close();
  Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
