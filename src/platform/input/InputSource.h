#pragma once

#include <cstdint>

// Something that plays the game through its input: it queues events into Input (and may hold
// scripted axes) for the frame about to run, as the window's event pump does. The input system
// calls Feed once per frame, before Input applies the queue, so what a source queues reaches the
// interface and the joystick exactly as a person's touches would.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Queues the input of frame `frame` (Time::frameCount() of the frame about to run).
  virtual void Feed(uint64_t frame) = 0;
};
