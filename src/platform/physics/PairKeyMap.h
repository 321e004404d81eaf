#pragma once

#include <cstdint>
#include <vector>

// A map from a 64-bit pair key to a 32-bit index, open addressing with linear probing. It grows
// when half full and never shrinks, so steady use does not allocate.
class PairKeyMap {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // The value stored for `key`, or kNone.
  uint32_t Find(uint64_t key) const;
  // Stores a value for a key that is not present yet.
  void Insert(uint64_t key, uint32_t value);
  void Erase(uint64_t key);
  void Clear();
  uint32_t size() const { return _count; }

 private:
  struct Entry {
    uint64_t key = 0;
    uint32_t value = kNone;  // kNone marks an empty entry
  };

  std::size_t Home(uint64_t key) const;
  void Grow();

  std::vector<Entry> _entries;
  uint32_t _count = 0;
};
