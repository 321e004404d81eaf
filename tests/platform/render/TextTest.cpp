/*
 * Checks text from font file to placed glyphs: finding the font, decoding UTF-8, rasterising into
 * an atlas and laying out quads. The fixture opens a FontLibrary for each of its tests, which take
 * an atlas for a face and size and either query it directly or hand it to TextLayout. The decoder
 * and the locator are tested without the fixture. The locator test changes the process environment
 * and the locator's static variable name, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/FontLocator.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"

namespace {

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : _name(name) {
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    // An empty optional means the variable was unset before, which differs from being set to an
    // empty string.
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object.
  const char* _name;
  std::optional<std::string> _old;
};

class TextFixture : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes the framework skip the test body, so no test runs on an
  // unopened library.
  void SetUp() override { ASSERT_TRUE(_fonts.Open()) << "the interface font must be installed (fonts-dejavu-core)"; }
  FontLibrary _fonts;
};

bool HasInk(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g) {
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x)
      if (atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)] > 128) return true;
  return false;
}

TEST_F(TextFixture, CyrillicTextsDrawRealGlyphsInBothFaces) {
  // An ability description of the game, every letter of it.
  std::vector<uint32_t> codepoints;
  TextLayout::DecodeUtf8("Силовой барьер окружает отряд и наносит урон всем, кто пытается его преодолеть.", codepoints);
  // Counts codepoints, not bytes: each Cyrillic letter takes two bytes, while spaces and
  // punctuation take one.
  ASSERT_EQ(codepoints.size(), 79u);
  for (bool bold : {false, true}) {
    GlyphAtlas* atlas = _fonts.Atlas(bold, 32);
    ASSERT_NE(atlas, nullptr);
    for (uint32_t cp : codepoints) {
      // A space has no ink, so the checks below would fail on it.
      if (cp == ' ') continue;
      SCOPED_TRACE(cp);
      // This reference is read again after GetOutline, so it has to stay valid across that call.
      const GlyphAtlas::Glyph& g = atlas->Get(cp);
      EXPECT_TRUE(g.provided) << "fell back to the missing-glyph stand-in";
      EXPECT_GT(g.width, 0);
      EXPECT_GT(g.advance, 0);
      EXPECT_TRUE(HasInk(*atlas, g));
      // The outline lies around the glyph: wider and starting further left.
      const GlyphAtlas::Glyph& o = atlas->GetOutline(cp);
      EXPECT_GT(o.width, g.width);
      EXPECT_LT(o.left, g.left);
      EXPECT_GT(o.top, g.top);
    }
  }
  // A glyph the font lacks is drawn as a stand-in and says so.
  EXPECT_FALSE(_fonts.Atlas(false, 32)->Get(0x4E2D).provided);
}

TEST_F(TextFixture, BlocksAlignInTheirRectangle) {
  GlyphAtlas& font = *_fonts.Atlas(false, 24);
  // The origin is not zero and the sides differ, so a dropped offset or swapped axes would shift
  // the result.
  const UiRect rect{100, 200, 300, 120};
  struct Case {
    UiTextAlign align;
    int horizontal;  // -1 left, 0 centre, 1 right
    int vertical;    // 1 upper, 0 middle, -1 lower
  };
  const Case cases[] = {
      {UiTextAlign::UpperLeft, -1, 1},  {UiTextAlign::UpperCenter, 0, 1},  {UiTextAlign::UpperRight, 1, 1},
      {UiTextAlign::MiddleLeft, -1, 0}, {UiTextAlign::MiddleCenter, 0, 0}, {UiTextAlign::MiddleRight, 1, 0},
      {UiTextAlign::LowerLeft, -1, -1}, {UiTextAlign::LowerCenter, 0, -1}, {UiTextAlign::LowerRight, 1, -1}};
  TextLayout layout;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    std::vector<GlyphQuad> glyphs;
    layout.Layout("Wave 12", rect, c.align, font, glyphs);
    ASSERT_EQ(glyphs.size(), 6u);  // the space has no bitmap
    // The bounds start inverted so that the first glyph replaces all four.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const GlyphQuad& g : glyphs) {
      x0 = std::min(x0, g.x0);
      x1 = std::max(x1, g.x1);
      y0 = std::min(y0, g.y0);
      y1 = std::max(y1, g.y1);
    }
    const float slack = 6.0f;  // side bearings and the font's line gaps
    // The side the text is aligned to, measured and expected.
    const float measuredX = c.horizontal < 0 ? x0 : c.horizontal > 0 ? x1 : (x0 + x1) * 0.5f;
    // The factor maps -1, 0 and 1 to the near edge, centre and far edge: x = 100, 250 and 400
    // here. The same formula gives y = 200, 260 and 320, with y growing upwards.
    const float expectedX = rect.x + rect.width * 0.5f * static_cast<float>(c.horizontal + 1);
    const float measuredY = c.vertical < 0 ? y0 : c.vertical > 0 ? y1 : (y0 + y1) * 0.5f;
    const float expectedY = rect.y + rect.height * 0.5f * static_cast<float>(c.vertical + 1);
    EXPECT_NEAR(measuredX, expectedX, slack);
    EXPECT_NEAR(measuredY, expectedY, slack);
    for (const GlyphQuad& g : glyphs) {
      EXPECT_EQ(g.x0, std::floor(g.x0)) << "glyphs sit on whole pixels";
      EXPECT_EQ(g.y0, std::floor(g.y0));
    }
  }
}

TEST_F(TextFixture, LinesBreakAtNewlinesAndAtSpacesThatOverflow) {
  GlyphAtlas& font = *_fonts.Atlas(false, 20);
  TextLayout layout;
  float right = 0.0f;
  // Counts lines by grouping glyph tops: a top opens a new line only if it is at least 12 pixels
  // from every one recorded, so tall and short letters of one line count once. It also leaves the
  // rightmost glyph edge of the latest call in right.
  auto lineCount = [&](const char* text, float width) {
    std::vector<GlyphQuad> glyphs;
    layout.Layout(text, UiRect{0, 0, width, 400}, UiTextAlign::UpperLeft, font, glyphs);
    std::vector<float> baselines;
    right = 0.0f;
    for (const GlyphQuad& g : glyphs) {
      right = std::max(right, g.x1);
      const float top = g.y1;
      if (std::none_of(baselines.begin(), baselines.end(), [top](float b) { return std::fabs(b - top) < 12.0f; }))
        baselines.push_back(top);
    }
    return baselines.size();
  };
  EXPECT_EQ(lineCount("Уровень пройден", 1000), 1u);
  EXPECT_EQ(lineCount("Уровень\nпройден", 1000), 2u);
  // Five words on four lines: just one pair fits together within 120 pixels.
  EXPECT_EQ(lineCount("Ведите отряд к зоне эвакуации", 120), 4u);
  // Reads right as the previous call left it, so this check must come before the next lineCount.
  // The rectangle starts at x = 0, so the edge compares directly with the width, plus one pixel of
  // tolerance.
  EXPECT_LE(right, 121.0f);
  EXPECT_EQ(lineCount("Сверхдлинноесловобезпробелов", 50), 1u);  // a single word overflows rather than breaks
}

TEST(TextLayout, InvalidUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::vector<uint32_t> expected;
  };
  // In the first case D0 A3 gives 0x10 << 6 | 0x23 = 0x423. Each byte of an over-long form or
  // surrogate yields its own 0xFFFD, and decoding resumes afterwards, as the z after FF shows.
  const Case cases[] = {
      {"A\xD0\xA3", {'A', 0x423}},                 // Latin, then Cyrillic
      {"\xE2\x82\xAC", {0x20AC}},                  // three bytes
      {"\xF0\x9F\x98\x80", {0x1F600}},             // four bytes
      {"\xD0", {0xFFFD}},                          // cut short
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // over-long
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
      {"a\xFFz", {'a', 0xFFFD, 'z'}},
  };
  // The vector is reused across cases, so DecodeUtf8 has to replace its contents rather than
  // append.
  std::vector<uint32_t> out;
  for (const Case& c : cases) {
    TextLayout::DecodeUtf8(c.bytes, out);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(FontLocator, TheProgramsVariableOverridesTheSystemFontWhenItNamesAFile) {
  constexpr const char* kVariable = "EVACSQUAD_TEST_FONT";
  const auto system = FontLocator::Find(false);
  ASSERT_TRUE(system.has_value());
  const std::filesystem::path folder = system->parent_path();
  {
    // The temporary path may die after this declaration because setenv copies the value.
    ScopedEnvironment env(kVariable, (folder / "DejaVuSans-Bold.ttf").c_str());
    EXPECT_EQ(FontLocator::Find(false), system) << "no variable is read until the program names one";
    // The name stays set for the blocks below, while each block's environment value is restored at
    // its closing brace.
    FontLocator::SetEnvironmentVariable(kVariable);
    EXPECT_EQ(FontLocator::Find(false), folder / "DejaVuSans-Bold.ttf");
  }
  {
    ScopedEnvironment env(kVariable, (folder / "DejaVuSans.ttf").c_str());
    EXPECT_EQ(FontLocator::Find(true), folder / "DejaVuSans-Bold.ttf");  // its bold sibling
  }
  {
    // A variable naming a file that does not exist falls back to the system font instead of
    // failing.
    ScopedEnvironment env(kVariable, "/nonexistent/font.ttf");
    EXPECT_EQ(FontLocator::Find(false), system);
  }
  FontLocator::SetEnvironmentVariable("");
}

}  // namespace
