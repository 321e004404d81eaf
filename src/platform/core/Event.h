#pragma once

#include <cstdint>
#include <vector>

// A static event with any number of subscribers, identified by (object, member function) so that
// unsubscribing names exactly what subscribing added. Safe while it is being raised: a handler
// may subscribe or unsubscribe any handler. Handlers removed during a call are not called;
// handlers added during a call are called from the next raise on. Subscribing allocates only
// when the list grows; raising never allocates.
template <class... Args>
class Event {
 public:
  template <auto Method, class T>
  void Subscribe(T* object) {
    Add(object, &Thunk<Method, T>);
  }
  template <auto Method, class T>
  void Unsubscribe(T* object) {
    Remove(object, &Thunk<Method, T>);
  }
  // Free functions and static members.
  template <void (*Function)(Args...)>
  void Subscribe() {
    Add(nullptr, &FreeThunk<Function>);
  }
  template <void (*Function)(Args...)>
  void Unsubscribe() {
    Remove(nullptr, &FreeThunk<Function>);
  }

  void Invoke(Args... args) {
    ++_raising;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry e = _entries[i];
      if (e.live) e.thunk(e.object, args...);
    }
    if (--_raising == 0 && _removedWhileRaising) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  bool HasSubscribers() const {
    for (const Entry& e : _entries)
      if (e.live) return true;
    return false;
  }
  int SubscriberCount() const {
    int n = 0;
    for (const Entry& e : _entries) n += e.live ? 1 : 0;
    return n;
  }
  void Clear() {
    if (_raising > 0) {
      for (Entry& e : _entries) e.live = false;
      _removedWhileRaising = true;
    } else {
      _entries.clear();
    }
  }

 private:
  using ThunkFn = void (*)(void*, Args...);
  struct Entry {
    void* object;
    ThunkFn thunk;
    bool live;
  };

  template <auto Method, class T>
  static void Thunk(void* object, Args... args) {
    (static_cast<T*>(object)->*Method)(args...);
  }
  template <void (*Function)(Args...)>
  static void FreeThunk(void*, Args... args) {
    Function(args...);
  }

  void Add(void* object, ThunkFn thunk) { _entries.push_back({object, thunk, true}); }
  void Remove(void* object, ThunkFn thunk) {
    // Removes the most recent matching subscription, as a delegate list would.
    for (std::size_t i = _entries.size(); i-- > 0;) {
      Entry& e = _entries[i];
      if (e.live && e.object == object && e.thunk == thunk) {
        if (_raising > 0) {
          e.live = false;
          _removedWhileRaising = true;
        } else {
          _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
      }
    }
  }
  void Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < _entries.size(); ++r)
      if (_entries[r].live) _entries[w++] = _entries[r];
    _entries.resize(w);
    _removedWhileRaising = false;
  }

  std::vector<Entry> _entries;
  int _raising = 0;
  bool _removedWhileRaising = false;
};
