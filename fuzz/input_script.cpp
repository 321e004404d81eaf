// Input scripts of any bytes: parsed, then fed frame by frame into the input state.
#include <cmath>
#include <cstdint>
#include <limits>

#include "FuzzChecks.h"
#include "platform/input/Input.h"
#include "platform/input/InputPlayer.h"

namespace {

constexpr uint64_t kFramesStepped = 64;

// What any script must leave the input state as: held axes inside the unit disc, positions finite.
void CheckState() {
  if (const auto axes = Input::scriptedAxes()) {
    fuzz::Require(std::isfinite(axes->x) && std::isfinite(axes->y), "scripted axes are finite");
    fuzz::Require(std::hypot(axes->x, axes->y) <= 1.0f + 1e-5f, "scripted axes lie in the unit disc");
  }
  fuzz::Require(Input::touchCount() >= 0 && Input::touchCount() <= Input::kMaxTouches, "touches fit their pool");
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    fuzz::Require(std::isfinite(touch.position.x) && std::isfinite(touch.position.y), "touch positions are finite");
  }
  const Vector2 pointer = Input::mousePosition();
  fuzz::Require(std::isfinite(pointer.x) && std::isfinite(pointer.y), "the pointer position is finite");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietBoundedLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input::Reset();
  InputPlayer player;
  player.Parse(fuzz::Text(data, size), "fuzz");
  for (uint64_t frame = 0; frame < kFramesStepped && !player.finished(); ++frame) {
    player.Feed(frame);
    Input::BeginFrame();
    CheckState();
  }
  player.Feed(std::numeric_limits<uint64_t>::max());
  Input::BeginFrame();
  CheckState();
  fuzz::Require(player.finished(), "every entry is fed by the last frame");
  return 0;
}
