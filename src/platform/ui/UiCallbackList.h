#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Callback.h"

// The listeners of a button's click. Safe while it is being invoked: a listener may remove all
// listeners and add new ones (as panels do when they prepare themselves again); removed
// listeners are not called, added ones are called from the next invocation on. Adding allocates
// only when the list grows; invoking never allocates.
class UiCallbackList {
 public:
  using Listener = Callback<void()>;

  void AddListener(const Listener& listener) { _listeners.push_back(listener); }
  void RemoveAllListeners() {
    if (_invoking > 0) {
      _removedPrefix = _listeners.size();
    } else {
      _listeners.clear();
    }
  }
  std::size_t listenerCount() const { return _listeners.size() - _removedPrefix; }

  void Invoke() {
    ++_invoking;
    const std::size_t count = _listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i < _removedPrefix) continue;
      Listener listener = _listeners[i];
      if (listener) listener();
    }
    if (--_invoking == 0 && _removedPrefix > 0) {
      _listeners.erase(_listeners.begin(), _listeners.begin() + static_cast<std::ptrdiff_t>(_removedPrefix));
      _removedPrefix = 0;
    }
  }

 private:
  std::vector<Listener> _listeners;
  std::size_t _removedPrefix = 0;
  int _invoking = 0;
};
