/*
 * Keeps the input state of one frame in a single struct, s, which the functions here share. The
 * Queue functions only append to s.pending; BeginFrame ages the old touches, clears the edge flags
 * and then applies the queue in order, so getters show queued input only after it has run. Events
 * that change the state are also recorded in s.applied, which frameEvents hands out. Scripted axes
 * bypass the queue and take effect as soon as they are set.
 */
#include "platform/input/Input.h"

#include <array>
#include <cmath>

#include "platform/core/Debug.h"

namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);
constexpr int kNoPointer = -1;

// When releaseAll is set, event is ignored and the entry stands for the release of whatever is
// held at the time it is applied.
struct Pending {
  InputEvent event;
  bool releaseAll = false;
};

struct InputState {
  std::array<Touch, Input::kMaxTouches> touches{};
  int touchCount = 0;
  int primaryId = kNoPointer;
  bool primaryHeld = false;
  bool primaryDown = false;
  bool primaryUp = false;
  Vector2 primaryPosition;

  std::array<bool, kKeyCount> keyHeld{};
  std::array<bool, kKeyCount> keyDown{};
  std::array<bool, kKeyCount> keyUp{};

  std::array<Pending, Input::kMaxEventsPerFrame> pending{};
  int pendingCount = 0;
  bool overflowReported = false;
  // Larger than the queue because one release-all entry turns into an event for each held touch
  // and key. Record drops what does not fit, though the state still changes.
  std::array<InputEvent, Input::kMaxEventsPerFrame * 2> applied{};
  int appliedCount = 0;

  std::optional<Vector2> scriptedAxes;
};

InputState s;

// Slot 0 stands for no key. Values out of range land there too, and ApplyKey never sets it, so
// they read as not held.
std::size_t KeyIndex(KeyCode key) {
  auto i = static_cast<std::size_t>(key);
  return i < kKeyCount ? i : 0;
}

// Ended touches stay listed until the next frame. Skipping them lets an id be released and pressed
// again within one frame, which leaves two entries with the same id.
Touch* FindLiveTouch(int id) {
  for (int i = 0; i < s.touchCount; ++i)
    if (s.touches[i].fingerId == id && s.touches[i].phase != TouchPhase::Ended) return &s.touches[i];
  return nullptr;
}

void Record(const InputEvent& e) {
  if (s.appliedCount < static_cast<int>(s.applied.size())) s.applied[s.appliedCount++] = e;
}

void Push(const Pending& p) {
  // Only the newest entry can absorb a move, so the order against other events is kept: moves of
  // pointers 0, 1 and 0 stay three entries. This comes before the capacity check, so a full queue
  // can still update its last move.
  if (p.event.type == InputEvent::Type::PointerMove && !p.releaseAll && s.pendingCount > 0) {
    Pending& last = s.pending[s.pendingCount - 1];
    if (!last.releaseAll && last.event.type == InputEvent::Type::PointerMove &&
        last.event.pointerId == p.event.pointerId) {
      last.event.position = p.event.position;
      return;
    }
  }
  if (s.pendingCount >= Input::kMaxEventsPerFrame) {
    if (!s.overflowReported)
      Debug::LogWarning("Input: more events in one frame than the queue holds; the rest are dropped");
    s.overflowReported = true;
    return;
  }
  s.pending[s.pendingCount++] = p;
}

void ApplyPointerDown(const InputEvent& e) {
  if (FindLiveTouch(e.pointerId)) return;
  // Touches that ended this frame still take up a slot here. When a press is dropped, its later
  // moves and release find no live touch and are dropped too.
  if (s.touchCount >= Input::kMaxTouches) return;
  s.touches[s.touchCount++] = Touch{e.pointerId, TouchPhase::Began, e.position, {}};
  // A touch that is already down is not promoted when the primary lifts; the next press takes the
  // role.
  if (!s.primaryHeld) {
    s.primaryId = e.pointerId;
    s.primaryHeld = true;
    s.primaryDown = true;
    s.primaryPosition = e.position;
  }
  Record(e);
}

void ApplyPointerMove(const InputEvent& e) {
  Touch* t = FindLiveTouch(e.pointerId);
  if (!t) return;
  // Deltas add up over the frame: moves from x 0 to 5 and then to 9 give 9. A touch that began
  // this frame keeps Began even when it moves, so readers do not miss its start.
  t->deltaPosition += e.position - t->position;
  t->position = e.position;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  if (s.primaryHeld && e.pointerId == s.primaryId) s.primaryPosition = e.position;
  Record(e);
}

void ApplyPointerUp(const InputEvent& e) {
  Touch* t = FindLiveTouch(e.pointerId);
  if (!t) return;
  t->deltaPosition += e.position - t->position;
  t->position = e.position;
  t->phase = TouchPhase::Ended;
  if (s.primaryHeld && e.pointerId == s.primaryId) {
    s.primaryHeld = false;
    s.primaryUp = true;
    s.primaryPosition = e.position;
  }
  Record(e);
}

void ApplyKey(const InputEvent& e, bool down) {
  std::size_t k = KeyIndex(e.key);
  // Repeats of a held key stop here, so keyDown marks only real changes. A press and release
  // within one frame set both keyDown and keyUp while keyHeld ends false.
  if (k == 0 || s.keyHeld[k] == down) return;
  s.keyHeld[k] = down;
  (down ? s.keyDown : s.keyUp)[k] = true;
  Record(e);
}

// Goes through the normal release functions so that edge flags and recorded events come out as for
// real releases. ApplyPointerUp only marks a touch as ended and leaves the list's length alone, so
// the loop can go on.
void ApplyReleaseAll() {
  for (int i = 0; i < s.touchCount; ++i) {
    const Touch& t = s.touches[i];
    if (t.phase != TouchPhase::Ended)
      ApplyPointerUp({InputEvent::Type::PointerUp, t.fingerId, t.position, KeyCode::None});
  }
  for (std::size_t k = 1; k < kKeyCount; ++k)
    if (s.keyHeld[k]) ApplyKey({InputEvent::Type::KeyUp, 0, {}, static_cast<KeyCode>(k)}, false);
}

void Apply(const Pending& p) {
  if (p.releaseAll) {
    ApplyReleaseAll();
    return;
  }
  switch (p.event.type) {
    case InputEvent::Type::PointerDown: ApplyPointerDown(p.event); break;
    case InputEvent::Type::PointerMove: ApplyPointerMove(p.event); break;
    case InputEvent::Type::PointerUp: ApplyPointerUp(p.event); break;
    case InputEvent::Type::KeyDown: ApplyKey(p.event, true); break;
    case InputEvent::Type::KeyUp: ApplyKey(p.event, false); break;
  }
}

}  // namespace

bool Input::GetMouseButton(int button) { return button == 0 && s.primaryHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && s.primaryDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && s.primaryUp; }
Vector2 Input::mousePosition() { return s.primaryPosition; }

int Input::touchCount() { return s.touchCount; }
Touch Input::GetTouch(int index) { return index >= 0 && index < s.touchCount ? s.touches[index] : Touch{}; }

bool Input::GetKey(KeyCode key) { return s.keyHeld[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return s.keyDown[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return s.keyUp[KeyIndex(key)]; }

std::span<const InputEvent> Input::frameEvents() {
  return {s.applied.data(), static_cast<std::size_t>(s.appliedCount)};
}

std::optional<Vector2> Input::scriptedAxes() { return s.scriptedAxes; }
void Input::SetScriptedAxes(std::optional<Vector2> axes) {
  if (axes) {
    // Non-finite parts must go before the length is taken, as dividing infinity by infinity gives
    // NaN. Finite axes that are too long keep their direction: (3, 4) has length 5 and becomes
    // (0.6, 0.8).
    if (!std::isfinite(axes->x)) axes->x = 0.0f;
    if (!std::isfinite(axes->y)) axes->y = 0.0f;
    const float length = axes->magnitude();
    if (length > 1.0f) *axes = *axes / length;
  }
  s.scriptedAxes = axes;
}

void Input::QueuePointerDown(int pointerId, Vector2 screen) {
  QueueEvent({InputEvent::Type::PointerDown, pointerId, screen, KeyCode::None});
}
void Input::QueuePointerMove(int pointerId, Vector2 screen) {
  QueueEvent({InputEvent::Type::PointerMove, pointerId, screen, KeyCode::None});
}
void Input::QueuePointerUp(int pointerId, Vector2 screen) {
  QueueEvent({InputEvent::Type::PointerUp, pointerId, screen, KeyCode::None});
}
void Input::QueueKey(KeyCode key, bool down) {
  QueueEvent({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, {}, key});
}
void Input::QueueEvent(const InputEvent& event) { Push({event, false}); }
void Input::QueueReleaseAll() { Push({{}, true}); }

void Input::BeginFrame() {
  // Compacts the list in place; kept never passes i, so no touch is overwritten before it has been
  // read.
  int kept = 0;
  for (int i = 0; i < s.touchCount; ++i) {
    Touch t = s.touches[i];
    if (t.phase == TouchPhase::Ended) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    s.touches[kept++] = t;
  }
  s.touchCount = kept;
  s.primaryDown = false;
  s.primaryUp = false;
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.appliedCount = 0;

  // Has to follow the clearing above, which would otherwise wipe the edges these events set.
  for (int i = 0; i < s.pendingCount; ++i) Apply(s.pending[i]);
  s.pendingCount = 0;
  s.overflowReported = false;
}

void Input::Reset() { s = InputState{}; }
