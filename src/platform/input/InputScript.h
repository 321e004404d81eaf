#pragma once

// Input scripts are JSON Lines: one JSON object per line, for one frame (frames count from 1,
// the first frame a run executes). Blank lines are ignored; a line that cannot be read is logged
// with its line number and skipped.
//
//   {"frame":12,"events":[{"type":"down","id":0,"x":270,"y":180},
//                         {"type":"move","id":0,"x":300,"y":200},
//                         {"type":"up","id":0,"x":300,"y":200},
//                         {"type":"keydown","key":"W"},{"type":"keyup","key":"W"}],
//    "joystick":[0.375,0.25]}
//   {"frame":10,"axes":[0,1]}
//   {"frame":90,"axes":null}
//
// "events" are fed into Input at the start of that frame, in order: pointer presses, moves and
// releases at screen pixels (origin bottom-left, so replay at the window size of the recording;
// "id" is the touch, 0 when left out) and key presses and releases by KeyCode name ("W",
// "Alpha1", "UpArrow", "Space", "Escape", "Return"). "axes" makes every joystick read those
// axes from that frame on, until another "axes" line; null lets the joysticks read their own
// input again. "joystick" is what the first enabled joystick read at the end of a recorded frame:
// a record for comparison, never fed back. Lines may come in any frame order; lines of one frame
// are fed in file order.
namespace InputScript {
constexpr const char* kFrame = "frame";
constexpr const char* kEvents = "events";
constexpr const char* kAxes = "axes";
constexpr const char* kJoystick = "joystick";
constexpr const char* kType = "type";
constexpr const char* kPointerId = "id";
constexpr const char* kX = "x";
constexpr const char* kY = "y";
constexpr const char* kKey = "key";
constexpr const char* kDown = "down";
constexpr const char* kMove = "move";
constexpr const char* kUp = "up";
constexpr const char* kKeyDown = "keydown";
constexpr const char* kKeyUp = "keyup";
}  // namespace InputScript
