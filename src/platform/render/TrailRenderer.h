#pragma once

#include <array>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/object/Behaviour.h"
#include "platform/render/EnabledList.h"

// A ribbon behind a moving object (bullets, grenades, wheels). Points are dropped where the object
// was, at most every minVertexDistance, and live `time` seconds of game time; the ribbon runs from
// the object (start width and colour) to the oldest point (end width and colour) and faces the camera.
// Becoming enabled clears it, so a pooled object does not streak from where it last was.
class TrailRenderer : public Behaviour {
 public:
  static constexpr int kMaxPoints = 64;
  struct Point {
    Vector3 position;
    double birth = 0.0;  // game time
  };

  float time = 0.3f;  // seconds a point lives
  float startWidth = 0.15f;
  float endWidth = 0.0f;
  Color startColor = Color::white();
  Color endColor = Color::white().WithAlpha(0.0f);
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void SetEmitting(bool value) { emitting = value; }
  void Clear() { _count = 0; }

  // Oldest first; the live head (the object's position) is not among them.
  int pointCount() const { return _count; }
  const Point& point(int i) const { return _points[static_cast<std::size_t>((_first + i) % kMaxPoints)]; }
  Vector3 headPosition() const { return _head; }
  // The ribbon shows at least one segment.
  bool isVisible() const { return _count > 0; }

  // Drops expired points and samples the object's position at game time `now`.
  void Sample(double now);

  static const std::vector<TrailRenderer*>& enabledTrails() { return s_enabled.items(); }

  void OnEnable() override;
  void OnDisable() override { s_enabled.Remove(this); }

 private:
  void Push(Vector3 position, double now);

  std::array<Point, kMaxPoints> _points{};
  int _first = 0;
  int _count = 0;
  Vector3 _head;
  int _enabledIndex = -1;
  static inline EnabledList<TrailRenderer, &TrailRenderer::_enabledIndex> s_enabled;
};
