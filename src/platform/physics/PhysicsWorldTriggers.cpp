#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "platform/core/WorkerPool.h"
#include "platform/physics/ContactRules.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrismQueries.h"
#include "platform/physics/QueryTrees.h"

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

void PhysicsWorld::FindTriggerOverlaps() {
  _pairs.BeginStep();
  // Each trigger marks its colliders in a row of bits of its own, so that triggers can look at
  // the same time; the rows are then reported trigger by trigger in the order of the slots,
  // without sorting, and left clear.
  // Rows are whole cache lines, so that threads marking different rows share none.
  const std::size_t words = ((_colliders.size() + 63) / 64 + 7) / 8 * 8;
  const std::size_t triggers = _triggers.size();
  _overlapBits.resize(words * triggers, 0);
  _overlapSpans.resize(triggers);
  _trees->RefreshAll();  // the walks below then only read the trees
  WorkerPool* workers = WorkerPool::Shared();
  if (workers && triggers > 1 && static_cast<int>(_colliders.size()) >= _threadingThreshold) {
    workers->RunInRuns(static_cast<int>(triggers), 1, [this, words](int begin, int end, int) {
      for (auto i = static_cast<std::size_t>(begin); i < static_cast<std::size_t>(end); ++i)
        MarkOverlapsOf(i, &_overlapBits[i * words]);
    });
  } else {
    for (std::size_t i = 0; i < triggers; ++i) MarkOverlapsOf(i, &_overlapBits[i * words]);
  }
  for (std::size_t i = 0; i < triggers; ++i) {
    const uint32_t t = _triggers[i];
    uint64_t* row = &_overlapBits[i * words];
    for (std::size_t word = _overlapSpans[i].first; word < _overlapSpans[i].end; ++word) {
      for (uint64_t bits = std::exchange(row[word], 0); bits != 0; bits &= bits - 1) {
        const auto id = static_cast<uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
        _pairs.Overlap(t, _colliders[t].collider, id, _colliders[id].collider);
      }
    }
  }
  _pairs.EndStep();
}

void PhysicsWorld::MarkOverlapsOf(std::size_t index, uint64_t* bits) {
  const uint32_t t = _triggers[index];
  const ColliderSlot& trigger = _colliders[t];
  // The span is kept here and stored once: the triggers' spans share cache lines.
  WordSpan span{std::numeric_limits<std::size_t>::max(), 0};
  if (trigger.applied.pieceCount == 0) {
    _overlapSpans[index] = span;
    return;
  }
  const b2Transform frame = PlacementOf(trigger);
  const b2AABB bounds = PrismQueries::BoundsOf(trigger.applied, frame);
  // The trees give the candidates in the order they lie in space; they are marked first and
  // tested in the order of their slots, which then are read one after the other, not at random.
  _trees->Walk(TouchableLayers(trigger.effectiveLayer()), true, [&](const ColliderTree& tree) {
    return tree.Query(bounds, [&](uint32_t id) {
      const std::size_t word = id / 64;
      bits[word] |= uint64_t{1} << (id % 64);
      span.first = std::min(span.first, word);
      span.end = std::max(span.end, word + 1);
      return true;
    });
  });
  for (std::size_t word = span.first; word < span.end; ++word) {
    uint64_t kept = bits[word];
    for (uint64_t candidates = kept; candidates != 0; candidates &= candidates - 1) {
      const auto id = static_cast<uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(candidates)));
      // A pair of triggers is found by the one of the lower slot.
      const ColliderSlot& other = _colliders[id];
      const bool touches = id != t && !(other.sensor && id < t) &&
                           !(IsOnStaticBody(trigger) && IsOnStaticBody(other)) &&
                           ContactRules::MayTouch(trigger, other) &&
                           PrismQueries::Overlaps(trigger.applied, frame, other.applied, PlacementOf(other));
      if (!touches) kept &= ~(uint64_t{1} << (id % 64));
    }
    bits[word] = kept;
  }
  _overlapSpans[index] = span;
}
