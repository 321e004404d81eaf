#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <utility>

#include "platform/physics/Physics.h"
#include "platform/physics/detail/ContactRules.h"
#include "platform/physics/detail/PhysicsWorld.h"
#include "platform/physics/detail/PrismQueries.h"
#include "platform/physics/detail/QueryTrees.h"

// Trigger overlaps: each trigger asks the query trees of the layers it collides with for the
// colliders in its bounds and tests their shapes against its own, as the simulation's sensors
// would, without a body in the simulation for either.

namespace {

// A collider on a static body of its own; two of them never touch.
bool IsOnStaticBody(const ColliderSlot& s) { return s.ownBody && s.fixed; }

}  // namespace

int PhysicsWorld::TouchableLayers(int layer) {
  int mask = 0;
  for (int other = 0; other < LayerMask::kLayerCount; ++other)
    if (Physics::LayersCollide(layer, other)) mask |= LayerMask::MaskOf(other);
  return mask;
}

void PhysicsWorld::WriteProbe(uint32_t id) {
  const ColliderSlot& s = _colliders[id];
  TriggerProbe& probe = _probes[id];
  probe.circle = s.applied.pieceCount == 1 && s.applied.pieces[0].kind == ColliderShape::Piece::Kind::Circle;
  if (probe.circle) {
    const ColliderShape::Piece& piece = s.applied.pieces[0];
    const b2Vec2 centre = b2Mul(PlacementOf(s), b2Vec2(piece.offset.x, piece.offset.y));
    probe.centre = {centre.x, centre.y};
    probe.radius = piece.radius;
  }
  probe.standing = ContactRules::StandingOf(s);
  probe.sensor = s.sensor;
  probe.onStaticBody = IsOnStaticBody(s);
}

std::optional<bool> PhysicsWorld::ProbesTouch(const TriggerProbe& a, const TriggerProbe& b) {
  // As ContactRules::MayTouch and PrismQueries::Overlaps decide for one circle each.
  if (!a.circle || !b.circle) return std::nullopt;
  const std::optional<bool> mayTouch = ContactRules::MayTouch(a.standing, b.standing);
  if (!mayTouch || !*mayTouch) return mayTouch;
  return PrismQueries::CirclesOverlap({a.centre.x, a.centre.y}, a.radius, {b.centre.x, b.centre.y}, b.radius);
}

void PhysicsWorld::FindTriggerOverlaps() {
  _pairs.BeginStep();
  // A bit per slot marks a trigger's colliders, which are then reported in the order of their
  // slots without sorting; every bit is clear between triggers.
  _overlapBits.resize((_colliders.size() + 63) / 64, 0);
  for (uint32_t t : _triggers) {
    const WordSpan span = MarkOverlapsOf(t);
    for (std::size_t word = span.first; word < span.end; ++word) {
      for (uint64_t bits = std::exchange(_overlapBits[word], 0); bits != 0; bits &= bits - 1) {
        const auto id = static_cast<uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
        _pairs.Overlap(t, _colliders[t].collider, id, _colliders[id].collider);
      }
    }
  }
  _pairs.EndStep();
}

PhysicsWorld::WordSpan PhysicsWorld::MarkOverlapsOf(uint32_t t) {
  const ColliderSlot& trigger = _colliders[t];
  WordSpan span{std::numeric_limits<std::size_t>::max(), 0};
  if (trigger.applied.pieceCount == 0) return span;
  const b2Transform frame = PlacementOf(trigger);
  const b2AABB bounds = PrismQueries::BoundsOf(trigger.applied, frame);
  const TriggerProbe& triggerProbe = _probes[t];
  // The trees give the candidates in the order they lie in space; they are marked first and
  // tested in the order of their slots, which then are read one after the other, not at random.
  _trees->Walk(TouchableLayers(trigger.effectiveLayer()), true, [&](const ColliderTree& tree) {
    return tree.Query(bounds, [&](uint32_t id) {
      const std::size_t word = id / 64;
      _overlapBits[word] |= uint64_t{1} << (id % 64);
      span.first = std::min(span.first, word);
      span.end = std::max(span.end, word + 1);
      return true;
    });
  });
  for (std::size_t word = span.first; word < span.end; ++word) {
    uint64_t kept = _overlapBits[word];
    for (uint64_t candidates = kept; candidates != 0; candidates &= candidates - 1) {
      const auto id = static_cast<uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(candidates)));
      // A pair of triggers is found by the one of the lower slot.
      const TriggerProbe& probe = _probes[id];
      bool touches = id != t && !(probe.sensor && id < t) && !(triggerProbe.onStaticBody && probe.onStaticBody);
      if (touches) {
        if (const std::optional<bool> byProbes = ProbesTouch(triggerProbe, probe)) {
          touches = *byProbes;
        } else {
          const ColliderSlot& other = _colliders[id];
          touches = ContactRules::MayTouch(trigger, other) &&
                    PrismQueries::Overlaps(trigger.applied, frame, other.applied, PlacementOf(other));
        }
      }
      if (!touches) kept &= ~(uint64_t{1} << (id % 64));
    }
    _overlapBits[word] = kept;
  }
  return span;
}
