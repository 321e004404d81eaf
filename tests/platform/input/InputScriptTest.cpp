/*
 * Checks recording input to a file and playing it back, and how the player treats scripts that are
 * damaged or out of range. The replay tests run a whole headless engine with a joystick panel and
 * compare what the joystick reads at the end of each frame; the parsing tests feed text straight
 * to a player and then step the input by hand with Feed and BeginFrame. Input state is static and
 * outlives an engine, so tests reset it around their use. Tests that collect log lines install a
 * sink and remove it before reading the list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/input/DynamicJoystick.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiTestScene.h"

namespace {

constexpr int kFrames = 40;

// Runs a headless run of a joystick panel; `live` queues input before each frame.
// Returns what the joystick read at the end of every frame.
std::vector<Vector2> RunJoystickScene(InputPlayer* player, InputRecorder* recorder,
                                      const std::function<void(int)>& live) {
  std::vector<Vector2> axes;
  Engine engine;
  // Clears keys, touches and scripted axes that an earlier run may have left, since a run must
  // start from the same state to be comparable.
  Input::Reset();
  engine.input().SetSource(player);
  engine.input().SetRecorder(recorder);
  Canvas* canvas = Canvas::Create("joystick panel");
  DynamicJoystick* joystick = DynamicJoystick::Create(canvas->GetComponent<RectTransform>());
  for (int frame = 1; frame <= kFrames; ++frame) {
    // Queued before the engine's frame, so the events take effect in that same frame. Frames count
    // from 1, which puts the reading of frame n at axes[n - 1].
    if (live) live(frame);
    engine.Frame(UiTestScene::kFrame);
    axes.push_back(joystick->Direction());
  }
  Input::Reset();
  return axes;
}

TEST(InputScript, RecordedRunReplaysTheSameJoystickAxes) {
  std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "evacsquad_input_script.jsonl";
  InputRecorder recorder;
  ASSERT_TRUE(recorder.Open(file));
  // The script mixes fractional positions, a second finger, overlapping keys, a press and move
  // within one frame, and scripted axes set while a finger is down. The last event is in frame 27,
  // which leaves idle frames before the run ends at 40.
  std::vector<Vector2> recorded = RunJoystickScene(nullptr, &recorder, [](int frame) {
    switch (frame) {
      case 2: Input::QueuePointerDown(0, {200, 300}); break;
      case 4: Input::QueuePointerMove(0, {230.5f, 300}); break;
      case 5: Input::QueuePointerMove(0, {260.25f, 341.7f}); break;
      case 7:
        Input::QueuePointerMove(0, {400, 310});
        Input::QueuePointerDown(1, {500, 900});
        break;
      case 8: Input::QueuePointerMove(0, {380.1f, 290.3f}); break;
      case 9: Input::QueuePointerUp(0, {380.1f, 290.3f}); break;
      case 11: Input::QueueKey(KeyCode::W, true); break;
      case 14: Input::QueueKey(KeyCode::D, true); break;
      case 16: Input::QueueKey(KeyCode::W, false); break;
      case 18:
        Input::QueueKey(KeyCode::D, false);
        Input::QueuePointerUp(1, {500, 900});
        break;
      case 20:
        Input::QueuePointerDown(0, {100, 100});
        Input::QueuePointerMove(0, {90, 140});
        break;
      case 22: Input::SetScriptedAxes(Vector2{0.3f, -0.2f}); break;
      case 25: Input::SetScriptedAxes(std::nullopt); break;
      case 27: Input::QueuePointerUp(0, {90, 140}); break;
      default: break;
    }
  });
  recorder.Close();

  InputPlayer player;
  ASSERT_TRUE(player.Load(file));
  EXPECT_TRUE(player.skippedLines().empty());
  std::vector<Vector2> replayed = RunJoystickScene(&player, nullptr, nullptr);
  EXPECT_TRUE(player.finished());

  ASSERT_EQ(replayed.size(), recorded.size());
  int moving = 0;
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    // Compared exactly, not within a tolerance: a coordinate such as 260.25 or 341.7 must come
    // back from the file without drifting far enough to change an axis.
    EXPECT_EQ(replayed[i], recorded[i]) << "frame " << i + 1;
    moving += recorded[i] == Vector2{} ? 0 : 1;
  }
  // Guards against an empty success, where both runs read zero in every frame and so agree.
  EXPECT_GT(moving, 15);
  std::filesystem::remove(file);
}

TEST(InputScript, HeldAxesDriveTheJoystickUntilReleased) {
  InputPlayer player;
  // Axes are held between lines: the value of frame 3 still stands in frame 5, frame 6 replaces
  // it, and null in frame 8 lets go.
  player.Parse("{\"frame\":3,\"axes\":[0,1]}\n{\"frame\":6,\"axes\":[-0.5,0]}\n{\"frame\":8,\"axes\":null}\n", "test");
  std::vector<Vector2> axes = RunJoystickScene(&player, nullptr, nullptr);
  const std::pair<int, Vector2> expected[] = {{2, {0, 0}},     {3, {0, 1}},     {5, {0, 1}},
                                              {6, {-0.5f, 0}}, {7, {-0.5f, 0}}, {8, {0, 0}}};
  for (auto [frame, value] : expected) EXPECT_EQ(axes[static_cast<std::size_t>(frame - 1)], value) << "frame " << frame;
}

// Scripted axes are held to what a joystick gives: the unit disc. Numbers past the range of a
// float are clamped before they become one; JSON cannot spell NaN or infinity (1e999 makes the
// line unreadable, so it is skipped).
TEST(InputScript, HeldAxesAreClampedToTheUnitDisc) {
  InputPlayer player;
  // (3, 4) has length 5 and becomes (0.6, 0.8). The 1e300 pair is first cut to the largest float;
  // squaring that would overflow a float, yet the result must still be a proper diagonal. The
  // third line is skipped as a whole, so frame 3 takes its value from the fourth. The last two lie
  // within the disc and pass unchanged.
  player.Parse(
      "{\"frame\":1,\"axes\":[3,4]}\n{\"frame\":2,\"axes\":[1e300,-1e300]}\n{\"frame\":3,\"axes\":[1e999,0.5]}\n"
      "{\"frame\":3,\"axes\":[0,0.5]}\n{\"frame\":4,\"axes\":[0.3,-0.2]}\n{\"frame\":5,\"axes\":[-1,0]}\n",
      "test");
  EXPECT_EQ(player.skippedLines(), std::vector<int>{3});
  std::vector<Vector2> axes = RunJoystickScene(&player, nullptr, nullptr);
  const Vector2 expected[] = {{0.6f, 0.8f}, {0.70710677f, -0.70710677f}, {0.0f, 0.5f}, {0.3f, -0.2f}, {-1.0f, 0.0f}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_NEAR(axes[i].x, expected[i].x, 1e-6f) << "frame " << i + 1;
    EXPECT_NEAR(axes[i].y, expected[i].y, 1e-6f) << "frame " << i + 1;
    EXPECT_LE(axes[i].magnitude(), 1.0f + 1e-6f);
  }
}

TEST(InputScript, AxesSetFromCodeAreHeldTheSameWay) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A component that is not finite becomes 0 and the other one is kept, so a pair of infinities
  // reads as no input instead of a full diagonal. A vector that is too long is scaled to length 1,
  // and a shorter one is left as it is.
  const std::pair<Vector2, Vector2> cases[] = {{{nan, 0.5f}, {0.0f, 0.5f}},
                                               {{inf, -inf}, {0.0f, 0.0f}},
                                               {{0.0f, -2.0f}, {0.0f, -1.0f}},
                                               {{0.3f, 0.4f}, {0.3f, 0.4f}}};
  for (const auto& [given, held] : cases) {
    Input::SetScriptedAxes(given);
    EXPECT_EQ(*Input::scriptedAxes(), held);
  }
  // The scripted axes are static, so they would otherwise carry over into later tests.
  Input::SetScriptedAxes(std::nullopt);
}

TEST(InputScript, UnreadableLinesAreReportedAndSkipped) {
  std::vector<std::string> warnings;
  // The lambda captures nothing and gets the list through the context pointer. The sink has to be
  // removed before the list goes out of scope.
  Debug::SetSink(
      [](Debug::Level level, std::string_view line, void* context) {
        if (level == Debug::Level::Warning) static_cast<std::vector<std::string>*>(context)->emplace_back(line);
      },
      &warnings);
  InputPlayer player;
  player.Parse(
      "{\"frame\":1,\"events\":[{\"type\":\"keydown\",\"key\":\"Q\"}]}\n"
      "{\"frame\":2,\"events\":[{\"type\":\"keydown\"\n"
      "{\"events\":[]}\n"
      "\n"
      "{\"frame\":2,\"events\":[{\"type\":\"keydown\",\"key\":\"E\"},{\"type\":\"jump\"}]}\n"
      "{\"frame\":2,\"events\":[{\"type\":\"down\",\"x\":\"left\",\"y\":3}]}\n"
      "{\"frame\":-4,\"axes\":[1,1]}\n"
      "{\"frame\":3,\"axes\":[1]}\n"
      "[1,2,3]\n"
      "{\"frame\":3,\"events\":[{\"type\":\"keydown\",\"key\":\"W\"}],\"joystick\":[0,1]}\n",
      "damaged.jsonl");
  Debug::SetSink(nullptr, nullptr);

  EXPECT_EQ(player.skippedLines(), (std::vector<int>{2, 3, 5, 6, 7, 8, 9}));
  ASSERT_EQ(warnings.size(), 7u);
  EXPECT_NE(warnings[0].find("damaged.jsonl line 2"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[2].find("jump"), std::string::npos) << warnings[2];

  // The readable lines still play, and nothing of a skipped line does.
  Input::Reset();
  player.Feed(1);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
  player.Feed(2);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKey(KeyCode::E));
  EXPECT_FALSE(Input::scriptedAxes().has_value());
  player.Feed(3);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(player.finished());
  Input::Reset();
}

// Pointer events hold what a screen could give: positions that fit a float (1e300 would put a
// touch at infinity), ids that fit an int (2^32 would wrap onto touch 0); an unknown type of any
// length is logged as a bounded excerpt.
TEST(InputScript, PointerEventsOutsideWhatAScreenGivesAreSkipped) {
  std::vector<std::string> warnings;
  Debug::SetSink([](Debug::Level, std::string_view line,
                    void* context) { static_cast<std::vector<std::string>*>(context)->emplace_back(line); },
                 &warnings);
  InputPlayer player;
  // The largest float is about 3.4028e38, so -1e39 is refused while 3.4e38 on the last line fits.
  // The id 18446744073709551615 is 2^64 - 1, which would turn into -1 if narrowed to an int.
  player.Parse(
      "{\"frame\":1,\"events\":[{\"type\":\"down\",\"x\":1e300,\"y\":0}]}\n"
      "{\"frame\":1,\"events\":[{\"type\":\"down\",\"x\":5,\"y\":-1e39}]}\n"
      "{\"frame\":1,\"events\":[{\"type\":\"down\",\"id\":4294967296,\"x\":1,\"y\":1}]}\n"
      "{\"frame\":1,\"events\":[{\"type\":\"down\",\"id\":18446744073709551615,\"x\":1,\"y\":1}]}\n"
      "{\"frame\":1,\"events\":[{\"type\":\"" +
          std::string(5000, 'j') +
          "\"}]}\n"
          "{\"frame\":1,\"events\":[{\"type\":\"down\",\"id\":3,\"x\":3.4e38,\"y\":2}]}\n",
      "far.jsonl");
  Debug::SetSink(nullptr, nullptr);
  EXPECT_EQ(player.skippedLines(), (std::vector<int>{1, 2, 3, 4, 5}));
  // The limit is on the whole logged line, so the 5000-letter type name has to be cut before it is
  // written.
  for (const std::string& line : warnings) EXPECT_LE(line.size(), 200u) << line.substr(0, 200);

  Input::Reset();
  player.Feed(1);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 3.4e38f);
  Input::Reset();
}

TEST(InputScript, MissingFileIsAnError) {
  InputPlayer player;
  // A failed load leaves nothing to play, so the player counts as finished at once and code
  // waiting for its end does not hang.
  EXPECT_FALSE(player.Load("/nonexistent/evacsquad/input.jsonl"));
  EXPECT_TRUE(player.finished());
}

}  // namespace
