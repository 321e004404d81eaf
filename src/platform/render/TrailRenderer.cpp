/*
 * Records an object's path in a ring of kMaxPoints points. Sample first expires old points, then
 * drops at most one new one, and moves the head last because the step before needs its previous
 * position.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

void TrailRenderer::OnEnable() {
  s_enabled.Add(this);
  Clear();
  _head = transform()->position();
}

void TrailRenderer::Push(Vector3 position, double now) {
  // A full ring gives up its oldest point to make room.
  if (_count == kMaxPoints) {
    _first = (_first + 1) % kMaxPoints;
    --_count;
  }
  _points[static_cast<std::size_t>((_first + _count) % kMaxPoints)] = {position, now};
  ++_count;
}

void TrailRenderer::Sample(double now) {
  while (_count > 0 && now - point(0).birth >= static_cast<double>(time)) {
    _first = (_first + 1) % kMaxPoints;
    --_count;
  }
  const Vector3 position = transform()->position();
  if (emitting) {
    // The first point marks where the ribbon starts; later ones follow the path.
    const Vector3 last = _count > 0 ? point(_count - 1).position : _head;
    // The ribbon starts at the previous head, so it has length from the first movement.
    if (_count == 0 && (position - _head).sqrMagnitude() > 0.0f) {
      Push(_head, now);
    } else if (_count > 0 && (position - last).sqrMagnitude() >= minVertexDistance * minVertexDistance) {
      Push(position, now);
    }
  }
  _head = position;
}
