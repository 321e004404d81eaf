/*
 * A hash table in one flat array. Find, Insert and Erase start at Home and step forward, wrapping
 * round, until they meet the key or an empty entry. That search is sure to end because Insert
 * keeps at least half of the entries empty.
 */
#include "platform/physics/PairKeyMap.h"

#include <cassert>

namespace {
// Has to be a power of two, as Home and the probe loops use size - 1 as a bit mask; doubling keeps
// it one.
constexpr std::size_t kInitialCapacity = 256;
}

std::size_t PairKeyMap::Home(uint64_t key) const {
  // Multiplicative hashing, high bits folded down: spreads the packed (id, id) keys.
  uint64_t h = key * 0x9E3779B97F4A7C15ull;
  return (h ^ (h >> 32)) & (_entries.size() - 1);  // the mask keeps it within size_t
}

uint32_t PairKeyMap::Find(uint64_t key) const {
  if (_entries.empty()) return kNone;
  const std::size_t mask = _entries.size() - 1;
  for (std::size_t i = Home(key);; i = (i + 1) & mask) {
    const Entry& e = _entries[i];
    if (e.value == kNone) return kNone;
    if (e.key == key) return e.value;
  }
}

void PairKeyMap::Insert(uint64_t key, uint32_t value) {
  assert(value != kNone && Find(key) == kNone);
  if ((_count + 1) * 2 > _entries.size()) Grow();
  const std::size_t mask = _entries.size() - 1;
  std::size_t i = Home(key);
  while (_entries[i].value != kNone) i = (i + 1) & mask;
  _entries[i] = {key, value};
  ++_count;
}

void PairKeyMap::Erase(uint64_t key) {
  if (_entries.empty()) return;
  const std::size_t mask = _entries.size() - 1;
  std::size_t i = Home(key);
  // A key of 0 equals the key of an empty entry, so the value is checked too.
  while (_entries[i].key != key || _entries[i].value == kNone) {
    if (_entries[i].value == kNone) return;
    i = (i + 1) & mask;
  }
  // Backward-shift deletion: pull later entries of the probe run into the hole, so lookups
  // never need tombstones.
  std::size_t hole = i;
  for (std::size_t j = (hole + 1) & mask; _entries[j].value != kNone; j = (j + 1) & mask) {
    std::size_t home = Home(_entries[j].key);
    // An entry stays if its home lies after the hole and up to itself. With the hole at 5 and j at
    // 7, home 4 moves back but home 6 stays, since a lookup starting at 6 would miss it at 5. The
    // second case handles a run that wraps past the end.
    bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
    if (movable) {
      _entries[hole] = _entries[j];
      hole = j;
    }
  }
  _entries[hole] = Entry{};
  --_count;
}

void PairKeyMap::Clear() {
  for (Entry& e : _entries) e = Entry{};
  _count = 0;
}

void PairKeyMap::Grow() {
  std::vector<Entry> old;
  old.swap(_entries);
  _entries.assign(old.empty() ? kInitialCapacity : old.size() * 2, Entry{});
  _count = 0;
  for (const Entry& e : old)
    if (e.value != kNone) Insert(e.key, e.value);
}
