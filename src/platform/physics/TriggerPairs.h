#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/PairKeyMap.h"

class Collider;

// The pairs of colliders that overlap with at least one trigger among them, and the enter and
// exit events they owe.
//
// Each physics step reports the pairs that overlap then (BeginStep, Overlap for each, EndStep);
// a pair that was reported in the last step and is not in this one has parted. Events go out in
// Deliver, after the step, outside the simulation: new pairs enter in the order they were
// reported, parted pairs exit in the order of their slot ids. A change between steps (a collider
// reshaped or moved to another body) waits for the next step, which settles it.
class TriggerPairs {
 public:
  // A step's overlaps: each overlapping pair of colliders a and b (slot ids idA, idB) is reported
  // once between BeginStep and EndStep. Pairs reported as in the last step, in the same order of
  // idA then idB, are matched against it in passing; others are looked up.
  void BeginStep();
  void Overlap(uint32_t idA, Collider* a, uint32_t idB, Collider* b);
  void EndStep();
  // Called after each simulation step: what changed until now may be delivered.
  void MarkStepped() { ++_steps; }
  // Calls OnTriggerEnter / OnTriggerExit for the pairs whose touching changed before the last step.
  void Deliver();
  // Forgets every pair of a collider (slot id `id`) that leaves the world; with `notify`, pairs
  // that had entered deliver their exit now (the collider is still alive).
  void Close(uint32_t id, const Collider* collider, bool notify);
  void Clear();

  int pairCount() const { return static_cast<int>(_index.size()); }

 private:
  struct Pair {
    Collider* a = nullptr;  // lower slot id
    Collider* b = nullptr;
    uint64_t key = 0;
    uint32_t generation = 0;
    uint32_t seen = 0;      // the last step (_stepsReported) that looked it up
    bool touching = false;  // overlapping as of the last step
    bool inside = false;    // enter delivered and exit not yet
    bool queued = false;    // waiting in _queue
    bool live = false;
  };
  struct Handle {
    uint32_t index;
    uint32_t generation;
  };
  // A pair as a step reported it.
  struct Report {
    uint32_t idA;
    uint32_t idB;
    Handle pair;  // index kStale: closed since
  };
  static constexpr uint32_t kStale = UINT32_MAX;
  struct Queued {
    Handle pair;
    uint64_t step;  // _steps when it was queued
  };

  static uint64_t KeyOf(uint32_t idA, uint32_t idB);
  Pair* Resolve(Handle h);
  void Enqueue(uint32_t index);
  void Free(uint32_t index);
  // Calls every behaviour of the objects of both colliders, while both objects exist.
  static void Notify(bool enter, Collider* a, Collider* b);

  PairKeyMap _index;
  std::vector<Pair> _pairs;
  std::vector<uint32_t> _free;
  std::vector<Queued> _queue;
  // The pairs touching as of the last step, in the order reported, and those reported in the
  // current one. A pair of _touching is live and touching unless Close marked it stale.
  std::vector<Report> _touching;
  std::vector<Report> _reported;
  std::size_t _matched = 0;  // _touching before this is matched or passed in the current step
  // Pairs of the last step not matched in the current one: parted unless reported otherwise.
  std::vector<Handle> _parted;
  uint32_t _stepsReported = 0;
  uint64_t _steps = 0;
  // The pair whose enter is being delivered. If a handler closes it, its exit follows once
  // every receiver has had the enter.
  Handle _delivering{UINT32_MAX, 0};
  bool _deliveringClosed = false;
};
