/*
 * Type erasure without virtual functions: the constructor builds the callable in _storage and
 * points _ops at a static table of functions that know its real type. Calls, copies and
 * destruction then go through that table. A null _ops means empty, and _storage may be read only
 * while _ops is set.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

// A callable stored inline (no heap): lambdas that capture a few pointers or values.
// Copyable when the stored callable is; too large a callable fails to compile.
template <class Signature, std::size_t Capacity = 48>
class Callback;

template <class R, class... Args, std::size_t Capacity>
class Callback<R(Args...), Capacity> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  // Excluding Callback itself sends a non-const Callback to the copy constructor instead of
  // wrapping it as a callable.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback>>>
  Callback(F&& f) {  // NOLINT: implicit by design, like std::function
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= Capacity, "callable too large for Callback storage");
    static_assert(alignof(Fn) <= alignof(std::max_align_t), "callable over-aligned");
    static_assert(std::is_copy_constructible_v<Fn>, "Callback needs a copyable callable");
    new (_storage) Fn(std::forward<F>(f));
    _ops = &OpsFor<Fn>::table;
  }

  Callback(const Callback& o) { CopyFrom(o); }
  Callback& operator=(const Callback& o) {
    if (this != &o) {
      Reset();
      CopyFrom(o);
    }
    return *this;
  }
  ~Callback() { Reset(); }

  explicit operator bool() const { return _ops != nullptr; }
  // There is no check for empty here, so test with operator bool first.
  R operator()(Args... args) const { return _ops->invoke(_storage, std::forward<Args>(args)...); }

  void Reset() {
    if (_ops) _ops->destroy(_storage);
    _ops = nullptr;
  }

 private:
  struct Ops {
    R (*invoke)(const void*, Args&&...);
    void (*copy)(void* dst, const void* src);
    void (*destroy)(void*);
  };
  template <class Fn>
  struct OpsFor {
    static R Invoke(const void* s, Args&&... args) {
      return (*static_cast<Fn*>(const_cast<void*>(s)))(std::forward<Args>(args)...);
    }
    static void Copy(void* dst, const void* src) { new (dst) Fn(*static_cast<const Fn*>(src)); }
    static void Destroy(void* s) { static_cast<Fn*>(s)->~Fn(); }
    static constexpr Ops table{&Invoke, &Copy, &Destroy};
  };

  void CopyFrom(const Callback& o) {
    if (o._ops) {
      o._ops->copy(_storage, o._storage);
      // Set only after the copy succeeded: if the callable's copy constructor throws, this stays
      // empty and Reset will not destroy an object that was never built.
      _ops = o._ops;
    }
  }

  alignas(std::max_align_t) mutable unsigned char _storage[Capacity];
  const Ops* _ops = nullptr;
};
