#pragma once

#include <vector>

// The enabled instances of a component type, for the systems that visit them every frame.
// Adding and removing are O(1) through an index the component keeps (Index names that member);
// removal moves the last entry into the hole, so the order is not kept.
template <class T, int T::*Index>
class EnabledList {
 public:
  void Add(T* item) {
    if (item->*Index >= 0) return;
    item->*Index = static_cast<int>(_items.size());
    _items.push_back(item);
  }
  void Remove(T* item) {
    const int i = item->*Index;
    if (i < 0) return;
    T* last = _items.back();
    _items[static_cast<std::size_t>(i)] = last;
    last->*Index = i;
    _items.pop_back();
    item->*Index = -1;
  }
  const std::vector<T*>& items() const { return _items; }

 private:
  std::vector<T*> _items;
};
