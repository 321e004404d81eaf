/*
 * Turns each step's list of overlaps into enter and exit events by comparing it with the list of
 * the step before. Pairs in both lists are matched in one merging pass, and the rest go through
 * the key map. Changes only set a pair's touching flag and queue it; Deliver later compares that
 * flag with inside, which records what the handlers were told. Handlers may change the world, so
 * handles carry a generation that exposes a freed or reused entry.
 */
#include "platform/physics/TriggerPairs.h"

#include <algorithm>
#include <array>

#include "platform/object/GameObject.h"
#include "platform/object/ObjectRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

// The lower id takes the high half, so (3, 7) and (7, 3) share a key and keys sort by lower id
// first.
uint64_t TriggerPairs::KeyOf(uint32_t idA, uint32_t idB) {
  return idA < idB ? (uint64_t{idA} << 32) | idB : (uint64_t{idB} << 32) | idA;
}

TriggerPairs::Pair* TriggerPairs::Resolve(Handle h) {
  if (h.index >= _pairs.size()) return nullptr;
  Pair& p = _pairs[h.index];
  return p.live && p.generation == h.generation ? &p : nullptr;
}

void TriggerPairs::Enqueue(uint32_t index) {
  Pair& p = _pairs[index];
  // One entry is enough however often the pair changes while waiting, since Deliver reads its
  // state at that time.
  if (p.queued) return;
  p.queued = true;
  _queue.push_back({{index, p.generation}, _steps});
}

void TriggerPairs::BeginStep() {
  ++_stepsReported;
  _reported.clear();
  _parted.clear();
  _matched = 0;
}

void TriggerPairs::Overlap(uint32_t idA, Collider* a, uint32_t idB, Collider* b) {
  auto before = [idA, idB](const Report& r) { return r.idA < idA || (r.idA == idA && r.idB < idB); };
  // Last step's pairs that sort before this one are passed over as possibly parted. If it had (1,
  // 5) and (2, 6) and this step starts with (2, 6), then (1, 5) lands in _parted.
  for (; _matched < _touching.size() && before(_touching[_matched]); ++_matched)
    if (_touching[_matched].pair.index != kStale) _parted.push_back(_touching[_matched].pair);
  if (_matched < _touching.size() && _touching[_matched].idA == idA && _touching[_matched].idB == idB) {
    // Still touching: being reported once per step, its pair is no candidate to part.
    const Handle h = _touching[_matched++].pair;
    if (h.index != kStale) {
      _reported.push_back({idA, idB, h});
      return;
    }
  }
  uint64_t key = KeyOf(idA, idB);
  uint32_t index = _index.Find(key);
  if (index == PairKeyMap::kNone) {
    if (!_free.empty()) {
      index = _free.back();
      _free.pop_back();
    } else {
      index = static_cast<uint32_t>(_pairs.size());
      _pairs.emplace_back();
    }
    Pair& p = _pairs[index];
    uint32_t generation = p.generation;
    p = Pair{};
    // The generation survives the reset, so handles to the entry's former pair keep failing in
    // Resolve.
    p.generation = generation;
    p.a = idA < idB ? a : b;
    p.b = idA < idB ? b : a;
    p.key = key;
    p.live = true;
    _index.Insert(key, index);
  }
  Pair& p = _pairs[index];
  p.seen = _stepsReported;
  _reported.push_back({idA, idB, {index, p.generation}});
  // A pair that was touching already but missed the merge, say because the other collider reported
  // it this time, owes no event.
  if (p.touching) return;
  p.touching = true;
  Enqueue(index);
}

void TriggerPairs::EndStep() {
  for (; _matched < _touching.size(); ++_matched)
    if (_touching[_matched].pair.index != kStale) _parted.push_back(_touching[_matched].pair);
  // Those reported by the other collider of the pair this time are still touching.
  std::erase_if(_parted, [this](Handle h) { return _pairs[h.index].seen == _stepsReported; });
  std::sort(_parted.begin(), _parted.end(),
            [this](Handle x, Handle y) { return _pairs[x.index].key < _pairs[y.index].key; });
  for (Handle h : _parted) {
    _pairs[h.index].touching = false;
    Enqueue(h.index);
  }
  _touching.swap(_reported);
}

void TriggerPairs::Free(uint32_t index) {
  Pair& p = _pairs[index];
  _index.Erase(p.key);
  p.live = false;
  p.queued = false;
  // Handles still in the queue stop resolving from here on, so they needn't be searched for.
  ++p.generation;
  _free.push_back(index);
}

void TriggerPairs::Notify(bool enter, Collider* a, Collider* b) {
  ObjectRegistry* registry = ObjectRegistry::Current();
  if (!registry) return;
  struct Receiver {
    GameObject* object;
    ObjectHandle handle;
    Collider* other;
  };
  // Each collider adds at most two receivers: its own object and, if different, that of its body.
  std::array<Receiver, 4> receivers;
  std::size_t count = 0;
  auto add = [&](Collider* self, Collider* other) {
    GameObject* object = self->gameObject();
    receivers[count++] = {object, object->handle(), other};
    Rigidbody* body = self->attachedRigidbody();
    if (body && body->gameObject() != object) {
      receivers[count++] = {body->gameObject(), body->gameObject()->handle(), other};
    }
  };
  add(a, b);
  add(b, a);
  // Each call may disable, deactivate or (through an immediate scene load) destroy anything:
  // both colliders' objects must still exist.
  const ObjectHandle ownerA = a->gameObject()->handle();
  const ObjectHandle ownerB = b->gameObject()->handle();
  for (std::size_t r = 0; r < count; ++r) {
    const Receiver& to = receivers[r];
    // The list is read afresh by index on each round because a handler may add or remove
    // components, which would invalidate an iterator.
    for (std::size_t i = 0;; ++i) {
      if (!registry->IsAlive(ownerA) || !registry->IsAlive(ownerB)) return;
      if (!registry->IsAlive(to.handle) || !to.object->activeInHierarchy()) break;
      if (i >= to.object->components().size()) break;
      Behaviour* behaviour = to.object->components()[i].get();
      if (enter) {
        behaviour->OnTriggerEnter(to.other);
      } else {
        behaviour->OnTriggerExit(to.other);
      }
    }
  }
}

void TriggerPairs::Deliver() {
  // Entries queued after the last step stay for the next delivery; handlers may queue more.
  std::size_t kept = 0;
  for (std::size_t q = 0; q < _queue.size(); ++q) {
    // Copied, since a handler may grow the queue and move its storage.
    Queued entry = _queue[q];
    if (entry.step >= _steps) {
      // kept never passes q, so this overwrites only entries already read.
      _queue[kept++] = entry;
      continue;
    }
    Pair* p = Resolve(entry.pair);
    if (!p) continue;
    p->queued = false;
    const bool touching = p->touching;
    // The changes cancelled out before delivery. A pair that parted again without having entered
    // is freed here, with no event.
    if (touching == p->inside) {
      if (!touching) Free(entry.pair.index);
      continue;
    }
    // Read before Notify, as handlers can free the pair or move _pairs.
    Collider* a = p->a;
    Collider* b = p->b;
    if (touching) {
      // Set before the handlers run, so that a Close from one of them sees that an exit is owed.
      p->inside = true;
      _delivering = entry.pair;
      _deliveringClosed = false;
      Notify(true, a, b);
      _delivering = {UINT32_MAX, 0};
      if (_deliveringClosed) Notify(false, a, b);
    } else {
      // Freed first, so a Close during the exit handlers can't send a second exit.
      Free(entry.pair.index);
      Notify(false, a, b);
    }
  }
  _queue.resize(kept);
}

void TriggerPairs::Close(uint32_t id, const Collider* collider, bool notify) {
  // Entries are marked rather than erased, which keeps the order and positions the merge relies
  // on, and stops a later collider with the same id from matching them.
  for (Report& r : _touching)
    if (r.idA == id || r.idB == id) r.pair.index = kStale;
  for (uint32_t i = 0; i < _pairs.size(); ++i) {
    const Pair& p = _pairs[i];
    if (!p.live || (p.a != collider && p.b != collider)) continue;
    const bool owedExit = notify && p.inside;
    // Must be compared before Free raises the generation.
    const bool beingEntered = _delivering.index == i && _delivering.generation == p.generation;
    Collider* a = p.a;
    Collider* b = p.b;
    Free(i);
    if (!owedExit) continue;
    if (beingEntered) {
      _deliveringClosed = true;
    } else {
      Notify(false, a, b);
    }
  }
}

// Drops all pairs without delivering the exits they owe.
void TriggerPairs::Clear() {
  _index.Clear();
  _pairs.clear();
  _free.clear();
  _queue.clear();
  _touching.clear();
  _reported.clear();
  _parted.clear();
  _matched = 0;
}
