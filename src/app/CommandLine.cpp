/*
 * Turns the arguments into run options and an action, or into an error with a message. Parse walks
 * them once from left to right; an option with a value takes the next argument and checks it
 * before storing the result. The first bad argument ends the walk, and so does --help or
 * --version, so nothing after them is looked at. When an option is repeated, its last value wins.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// Shorter frames serve no run, and game time made of them would take for ever to reach a limit.
constexpr float kMinFrameTime = 0.0001f;

// Succeeds only when the whole text is one number: "12" passes, while "", " 12", "+12" and "12x"
// fail. A failed call may still have written `out` ("12x" leaves 12 there), so its value counts
// only on success.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars for floats is in g++ 12; keep to finite values.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan". A nan would slip through the callers' range checks,
    // because every < or > comparison with it is false.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
  } else {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
  }
}

// Splits at the first x, so "540x960x2" fails on "960x2". Each side must be 64 to 16384. The width
// may already be overwritten when the height turns out bad, which is why the caller must turn
// false into an error.
bool ParseWindowSize(std::string_view text, int& w, int& h) {
  std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 16384 &&
         h <= 16384;
}

}  // namespace

// The defaults and limits quoted here are plain text: a change to kMinFrameTime or to a default
// has to be repeated by hand.
std::string CommandLine::HelpText() {
  return "usage: evacsquad [options]\n"
         "\n"
         "Runs the game in a window, or headless for tests and replays.\n"
         "\n"
         "  --headless           run without a window, with a fixed frame time\n"
         "  --frames N           stop after N frames\n"
         "  --seconds S          stop after S seconds of game time\n"
         "  --frame-time T       fixed frame time in seconds, 0.0001 to 1 (headless default 1/60)\n"
         "  --seed N             seed of the random source (default 1)\n"
         "  --data-dir DIR       where progress and analytics live\n"
         "                       (default $XDG_DATA_HOME/evacsquad or ~/.local/share/evacsquad)\n"
         "  --assets DIR         the assets folder (default: the installed one, else the source tree's)\n"
         "  --report FILE        write a JSON summary of the run when it ends\n"
         "  --screenshot FILE    write a PNG of the last frame (windowed runs)\n"
         "  --record FILE        write every input of the run as JSON Lines\n"
         "  --input FILE         play an input script back (windowed or headless)\n"
         "  --autoplay           the player bot plays through the touch screen; headless runs end\n"
         "                       when it has nothing more to do (default limit 900 game seconds)\n"
         "  --window WxH         window size in pixels (default 540x960)\n"
         "  --fullscreen         open fullscreen\n"
         "  --dev-keys           enable development keys: Space pause, Q level-up, E damage squad, W win\n"
         "  --mute               no sound and no music (headless runs are always silent)\n"
         "  --check-data         check every template and level file, then exit (non-zero on problems)\n"
         "  --help, --version\n";
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
  Result r;
  RunOptions& o = r.options;
  // Returns a copy of the result, with the options read before the error still in it; the action
  // has to be checked before the options are used.
  auto fail = [&r](std::string message) {
    r.action = Action::Error;
    r.message = std::move(message);
    return r;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read it as an option: in "--report --mute" the report's path is "--mute". False means the
    // line ended without a value.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      r.action = Action::Help;
      return r;
    } else if (arg == "--version") {
      r.action = Action::Version;
      return r;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--dev-keys") {
      o.devKeys = true;
    } else if (arg == "--mute") {
      o.mute = true;
    } else if (arg == "--check-data") {
      o.checkData = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--frames") {
      int n = 0;
      // value() must run first, as it fills v for ParseNumber. Zero is accepted, and a headless
      // run then ends before its first frame.
      if (!value(v) || !ParseNumber(v, n) || n < 0) return fail("--frames needs a whole number of frames");
      o.frames = n;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseNumber(v, s) || s < 0) return fail("--seconds needs a number of seconds");
      o.seconds = s;
    } else if (arg == "--frame-time") {
      float t = 0;
      // Both ends are allowed: "0.0001" parses to the same float as the constant.
      if (!value(v) || !ParseNumber(v, t) || t < kMinFrameTime || t > 1.0f) {
        return fail("--frame-time needs seconds from 0.0001 to 1");
      }
      o.frameTime = t;
    } else if (arg == "--seed") {
      uint64_t s = 0;
      // An unsigned target makes from_chars refuse a minus sign, and a number too large for 64
      // bits fails too, so no range check is needed.
      if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a whole number");
      o.seed = s;
      // Lets the reader of the options tell an explicit seed from the default, even when both are
      // the same number.
      o.seedGiven = true;
    } else if (arg == "--window") {
      if (!value(v) || !ParseWindowSize(v, o.windowWidth, o.windowHeight))
        return fail("--window needs WxH, e.g. 540x960");
    } else if (arg == "--data-dir" || arg == "--assets" || arg == "--report" || arg == "--screenshot" ||
               arg == "--record" || arg == "--input") {
      // One check serves the six path options, and exactly one of the assignments below matches.
      // An empty argument, such as a quoted shell variable that is not set, is refused.
      if (!value(v) || v.empty()) return fail(std::string(arg) + " needs a path");
      std::filesystem::path p{std::string(v)};
      if (arg == "--data-dir") o.dataDir = p;
      if (arg == "--assets") o.assetsDir = p;
      if (arg == "--report") o.report = p;
      if (arg == "--screenshot") o.screenshot = p;
      if (arg == "--record") o.record = p;
      if (arg == "--input") o.input = p;
    } else {
      return fail("unknown option " + std::string(arg) + " (see --help)");
    }
  }
  // Checked after the loop so that the order of the two options does not matter.
  if (o.autoplay && o.input) return fail("--autoplay and --input both play the input; use one of them");
  return r;
}
