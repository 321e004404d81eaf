#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/object/BehaviourPasses.h"
#include "platform/object/ObjectHandle.h"

class Behaviour;
class GameObject;

// Owns every GameObject in slots with generations, runs the per-frame behaviour passes, and
// sweeps destroyed objects at the end of the frame. One registry is current at a time (the
// engine's); handles resolve through it.
class ObjectRegistry {
 public:
  ObjectRegistry();
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;
  ~ObjectRegistry();

  static ObjectRegistry* Current() { return s_current; }

  GameObject* Create(std::string_view name, bool active);
  void MarkForDestroy(GameObject* object);
  // Destroys the objects marked during the frame (and their children).
  void SweepDestroyed();
  // Destroys at once every root object of a scene other than the persistent one.
  void DestroyNonPersistent();
  // Destroys every object at once, persistent ones included.
  void DestroyAll();

  GameObject* Resolve(ObjectHandle handle) const {
    if (handle.index >= _slots.size()) return nullptr;
    const Slot& s = _slots[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }
  bool IsAlive(ObjectHandle handle) const { return Resolve(handle) != nullptr; }

  int activeScene() const { return _activeScene; }
  void SetActiveScene(int scene) { _activeScene = scene; }
  std::size_t ObjectCount() const { return _slots.size() - _free.size(); }

  // A new behaviour joins the passes it overrides.
  void Enlist(Behaviour* behaviour);
  // A behaviour not started yet whose OnEnable ran waits for the next start pass.
  void QueueStart(Behaviour* behaviour);

  // Behaviour passes of the frame.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  // The late updates, then the concurrent ones (on worker threads when there are many) and
  // what those hand back to the main thread, in the order the behaviours were added.
  void RunLateUpdate();

  // Visits every live object, in slot order. The visitor must not destroy objects at once.
  template <class F>
  void ForEachObject(F&& visit) const {
    for (std::size_t i = 0; i < _slots.size(); ++i)
      if (GameObject* o = _slots[i].object) visit(o);
  }

 private:
  struct Slot {
    GameObject* object = nullptr;
    uint32_t generation = 1;
  };

  // Whether a behaviour of a pass list takes its turn in this run of the pass.
  static bool IsDue(const Behaviour* behaviour);
  // Closes the holes of a pass list.
  void CompactPass(int pass);
  template <void (Behaviour::*Callback)()>
  void RunPass(int pass);
  void RunConcurrentLateUpdate();
  void Delist(Behaviour* behaviour);
  template <class IndexOf>
  static void Compact(std::vector<Behaviour*>& list, IndexOf indexOf);
  void DestroyImmediate(GameObject* object);
  void CallOnDestroy(GameObject* object);
  void FreeSubtree(GameObject* object);

  static inline ObjectRegistry* s_current = nullptr;
  ObjectRegistry* _previous = nullptr;
  std::vector<Slot> _slots;
  std::vector<uint32_t> _free;
  std::vector<ObjectHandle> _pendingDestroy;
  // Behaviours per frame pass in the order they were added; a destroyed one leaves a hole that
  // the next run of the pass closes.
  std::vector<Behaviour*> _passLists[BehaviourPasses::Count];
  bool _passHoles[BehaviourPasses::Count] = {};
  // Entries of the concurrent late-update list handed back to the main thread, per worker part,
  // then all of them in list order.
  std::vector<std::vector<int32_t>> _handedBack;
  std::vector<int32_t> _handedBackInOrder;
  // Behaviours enabled in an active object since the last start pass and not started yet: only
  // these are visited, not the many that wait inactive in pools.
  std::vector<Behaviour*> _startQueue;
  uint32_t _enlisted = 0;
  int _activeScene = 1;
};
