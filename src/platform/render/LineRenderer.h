/*
 * Holds a line's end points, width and colour as plain data, and enters itself in a shared list
 * while enabled so that drawing code can find it.
 */
#pragma once

#include <array>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/render/EnabledList.h"

// A straight band between two world-space points, facing the camera (aim lines, lasers).
class LineRenderer : public Behaviour {
 public:
  std::array<Vector3, 2> positions{};
  float width = 0.05f;
  Color color = Color::white();

  // An index other than 0 or 1 is ignored.
  void SetPosition(int index, Vector3 p) {
    if (index == 0 || index == 1) positions[static_cast<std::size_t>(index)] = p;
  }
  // Any index but 1 reads the first point.
  Vector3 GetPosition(int index) const { return positions[index == 1 ? 1u : 0u]; }

  static const std::vector<LineRenderer*>& enabledLines() { return s_enabled.items(); }

  void OnEnable() override { s_enabled.Add(this); }
  void OnDisable() override { s_enabled.Remove(this); }

 private:
  // The slot in s_enabled, or -1 while not listed; only EnabledList should change it.
  int _enabledIndex = -1;
  static inline EnabledList<LineRenderer, &LineRenderer::_enabledIndex> s_enabled;
};
