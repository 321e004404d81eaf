#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/object/Behaviour.h"

// Which per-frame callbacks a behaviour type overrides, found at compile time: the frame passes
// visit only the behaviours that have something to do in them. A member function inherited
// from Behaviour has the type `void (Behaviour::*)()`; an override has its declaring class's type.
namespace BehaviourPasses {

enum Pass : uint8_t { FixedUpdate = 0, Update = 1, LateUpdate = 2, ConcurrentLateUpdate = 3, Count = 4 };

template <class T>
constexpr uint8_t Of() {
  using Plain = void (Behaviour::*)();
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) mask |= 1u << FixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) mask |= 1u << Update;
  // A concurrent late update's LateUpdate is what it hands back to the main thread.
  if constexpr (!std::is_same_v<decltype(&T::LateUpdateConcurrently), bool (Behaviour::*)()>) {
    mask |= 1u << ConcurrentLateUpdate;
  } else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) {
    mask |= 1u << LateUpdate;
  }
  return mask;
}

}  // namespace BehaviourPasses
