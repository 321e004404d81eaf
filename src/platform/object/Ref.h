#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/object/GameObject.h"
#include "platform/object/ObjectRegistry.h"

// A handle to a GameObject, its Transform or one of its behaviours that reads as empty once the
// object is destroyed (the object's slot has moved to a new generation). Use it for every
// reference kept across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }  // NOLINT: implicit, like a pointer

  T* get() const {
    if (!_ptr) return nullptr;
    ObjectRegistry* reg = ObjectRegistry::Current();
    return reg && reg->IsAlive(_handle) ? _ptr : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }  // NOLINT
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  // As get() == target, reading the registry only when the pointers match.
  bool Is(const T* target) const { return target ? _ptr == target && get() == target : get() == nullptr; }
  void Reset() { _ptr = nullptr; }

 private:
  void Set(T* target) {
    _ptr = target;
    if (!target) return;
    if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
      _handle = target->handle();
    } else {
      _handle = target->gameObject()->handle();
    }
  }

  T* _ptr = nullptr;
  ObjectHandle _handle{};
};
