/*
 * Objects live in reusable slots, and behaviours sit in one list per pass and remember their place
 * in it. Destruction queues a handle, and the sweep resolves it and tears down the whole subtree.
 * Removing a behaviour nulls its entries, and the next run of each pass closes the gaps. RunStarts
 * has to reach a behaviour before its first update, because the passes skip whatever has not
 * started.
 */
#include "platform/object/ObjectRegistry.h"

#include <algorithm>

#include "platform/core/MainThread.h"
#include "platform/core/WorkerPool.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"

namespace {

// Concurrent late updates go to worker threads from this many behaviours on, in runs of kConcurrentRun.
constexpr int kConcurrentThreshold = 256;
constexpr int kConcurrentRun = 64;

}  // namespace

ObjectRegistry::ObjectRegistry() : _previous(s_current) { s_current = this; }

ObjectRegistry::~ObjectRegistry() {
  // Runs while this registry is still current, so a Ref read inside an OnDestroy resolves here and
  // not in the previous registry.
  DestroyAll();
  s_current = _previous;
}

void ObjectRegistry::DestroyAll() {
  // Root by root, each taking its children with it; OnDestroy may create objects, so repeat.
  for (int pass = 0; pass < 4 && ObjectCount() > 0; ++pass) {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
      GameObject* o = _slots[i].object;
      if (o && !o->transform()->parent()) DestroyImmediate(o);
    }
  }
  _pendingDestroy.clear();
}

GameObject* ObjectRegistry::Create(std::string_view name, bool active) {
  MainThread::Assert();
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<uint32_t>(_slots.size());
    _slots.push_back({});
  }
  auto* object = new GameObject(this, name, _activeScene);
  object->_handle = {index, _slots[index].generation};
  object->_activeSelf = active;
  object->_activeInHierarchy = active;
  _slots[index].object = object;
  return object;
}

void ObjectRegistry::MarkForDestroy(GameObject* object) {
  MainThread::Assert();
  if (object->_destroyPending) return;
  object->_destroyPending = true;
  // Queues the handle, not the pointer: if a parent's teardown frees the object first, the sweep
  // resolves the handle to null and moves on.
  _pendingDestroy.push_back(object->handle());
}

void ObjectRegistry::SweepDestroyed() {
  // OnDestroy may destroy further objects: sweep until nothing is pending.
  while (!_pendingDestroy.empty()) {
    ObjectHandle h = _pendingDestroy.back();
    _pendingDestroy.pop_back();
    if (GameObject* o = Resolve(h)) DestroyImmediate(o);
  }
}

void ObjectRegistry::DestroyNonPersistent() {
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    GameObject* o = _slots[i].object;
    if (o && !o->transform()->parent() && o->scene() != GameObject::kPersistentScene) DestroyImmediate(o);
  }
}

void ObjectRegistry::DestroyImmediate(GameObject* object) {
  MainThread::Assert();
  if (object->_destroying) return;
  // The vector doubles as the queue of a breadth-first walk, so parents precede children. The
  // whole subtree is flagged before the first callback, and a nested call for one of its objects
  // returns at the check above.
  std::vector<GameObject*> subtree;
  subtree.push_back(object);
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->_destroying = true;
    for (Transform* c : subtree[i]->transform()->children()) subtree.push_back(c->gameObject());
  }
  // Disable callbacks, parents first, then OnDestroy for every behaviour that woke.
  for (GameObject* o : subtree) {
    if (o->_activeInHierarchy) {
      o->_activeInHierarchy = false;
      o->DeactivateBehaviours();
    }
  }
  // Nothing is freed until these calls have all returned, so an OnDestroy can still reach other
  // objects of the subtree.
  for (GameObject* o : subtree) CallOnDestroy(o);
  if (Transform* parent = object->transform()->_parent) {
    auto& siblings = parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object->transform()), siblings.end());
    object->transform()->_parent = nullptr;
  }
  for (GameObject* o : subtree) FreeSubtree(o);
}

void ObjectRegistry::CallOnDestroy(GameObject* object) {
  for (std::size_t i = 0; i < object->_components.size(); ++i) {
    Behaviour* b = object->_components[i].get();
    b->StopAllRoutines();
    if (b->_awoken) b->OnDestroy();
  }
}

// Frees this one object; DestroyImmediate calls it for each member of the subtree. Raising the
// generation retires old handles: once slot 3 goes from generation 1 to 2, handle {3, 1} resolves
// to null even after the slot is reused.
void ObjectRegistry::FreeSubtree(GameObject* object) {
  for (const auto& c : object->_components) Delist(c.get());
  Slot& s = _slots[object->_handle.index];
  s.object = nullptr;
  ++s.generation;
  _free.push_back(object->_handle.index);
  delete object;
}

// The serial records the order of adding, which RunStarts sorts by. Bit n of _passes stands for
// pass n: a mask of 5 (binary 101) enters lists 0 and 2.
void ObjectRegistry::Enlist(Behaviour* b) {
  b->_serial = _enlisted++;
  for (int pass = 0; pass < BehaviourPasses::Count; ++pass) {
    if (!(b->_passes & (1u << pass))) continue;
    b->_passIndex[pass] = static_cast<int32_t>(_passLists[pass].size());
    _passLists[pass].push_back(b);
  }
}

// An index of 0 or more means already queued, so enabling twice before the start pass keeps a
// single entry.
void ObjectRegistry::QueueStart(Behaviour* b) {
  if (b->_started || b->_startIndex >= 0) return;
  b->_startIndex = static_cast<int32_t>(_startQueue.size());
  _startQueue.push_back(b);
}

// Entries are nulled, not erased, so other behaviours' stored indices stay right and a pass
// running over the list can go on. The start queue needs no hole flag, as RunStarts empties it.
void ObjectRegistry::Delist(Behaviour* b) {
  if (b->_startIndex >= 0) {
    _startQueue[static_cast<std::size_t>(b->_startIndex)] = nullptr;
    b->_startIndex = -1;
  }
  for (int pass = 0; pass < BehaviourPasses::Count; ++pass) {
    if (b->_passIndex[pass] < 0) continue;
    _passLists[pass][static_cast<std::size_t>(b->_passIndex[pass])] = nullptr;
    b->_passIndex[pass] = -1;
    _passHoles[pass] = true;
  }
}

// Closes the holes of a list, keeping its order and every entry's index up to date.
template <class IndexOf>
void ObjectRegistry::Compact(std::vector<Behaviour*>& list, IndexOf indexOf) {
  // The write position never passes the read position, so entries move down in place: A, null, B
  // becomes A, B, and B's index goes from 2 to 1.
  std::size_t w = 0;
  for (std::size_t r = 0; r < list.size(); ++r) {
    if (Behaviour* b = list[r]) {
      indexOf(b) = static_cast<int32_t>(w);
      list[w++] = b;
    }
  }
  list.resize(w);
}

void ObjectRegistry::RunStarts() {
  // Starts follow the order the behaviours were added in, whatever order they were enabled in.
  const auto earlier = [](const Behaviour* x, const Behaviour* y) {
    // Nulls sort to the front, and two nulls count as equal, which keeps this the strict ordering
    // std::sort requires.
    if (!x || !y) return y != nullptr && x == nullptr;
    return x->_serial < y->_serial;
  };
  if (!std::is_sorted(_startQueue.begin(), _startQueue.end(), earlier)) {
    std::sort(_startQueue.begin(), _startQueue.end(), earlier);
    for (std::size_t i = 0; i < _startQueue.size(); ++i)
      if (Behaviour* b = _startQueue[i]) b->_startIndex = static_cast<int32_t>(i);
  }
  // Behaviours queued during this pass (by a Start) are visited too. One disabled again since it
  // was queued leaves the queue; its next OnEnable queues it anew.
  for (std::size_t i = 0; i < _startQueue.size(); ++i) {
    Behaviour* b = _startQueue[i];
    if (!b) continue;
    _startQueue[i] = nullptr;
    b->_startIndex = -1;
    if (!b->_enabled || !b->_awoken || !b->_gameObject->_activeInHierarchy) continue;
    // Set before the call, so a Start that disables and re-enables its own behaviour does not
    // queue it a second time.
    b->_started = true;
    b->Start();
  }
  _startQueue.clear();
}

// Asked at the moment of each turn, so a behaviour disabled or destroyed by an earlier one in the
// same pass is skipped.
bool ObjectRegistry::IsDue(const Behaviour* b) {
  return b && b->_enabled && b->_started && b->_gameObject->_activeInHierarchy;
}

void ObjectRegistry::CompactPass(int pass) {
  if (!_passHoles[pass]) return;
  Compact(_passLists[pass], [pass](Behaviour* b) -> int32_t& { return b->_passIndex[pass]; });
  _passHoles[pass] = false;
}

template <void (Behaviour::*Callback)()>
void ObjectRegistry::RunPass(int pass) {
  // Holes are closed before the loop because moving entries during it would make it skip some. An
  // entry appended meanwhile is reached too, but IsDue passes it over until it has started.
  CompactPass(pass);
  std::vector<Behaviour*>& list = _passLists[pass];
  for (std::size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (IsDue(b)) (b->*Callback)();
  }
}

void ObjectRegistry::RunFixedUpdate() { RunPass<&Behaviour::FixedUpdate>(BehaviourPasses::FixedUpdate); }
void ObjectRegistry::RunUpdate() { RunPass<&Behaviour::Update>(BehaviourPasses::Update); }

void ObjectRegistry::RunLateUpdate() {
  RunPass<&Behaviour::LateUpdate>(BehaviourPasses::LateUpdate);
  RunConcurrentLateUpdate();
}

void ObjectRegistry::RunConcurrentLateUpdate() {
  constexpr int pass = BehaviourPasses::ConcurrentLateUpdate;
  CompactPass(pass);
  std::vector<Behaviour*>& list = _passLists[pass];
  const int count = static_cast<int>(list.size());
  if (count == 0) return;
  WorkerPool* workers = count >= kConcurrentThreshold ? WorkerPool::Shared() : nullptr;
  _handedBack.resize(static_cast<std::size_t>(workers ? workers->partCount() : 1));
  for (std::vector<int32_t>& part : _handedBack) {
    part.clear();
    // Each part fills its own list, so no lock is needed, and the reserve keeps push_back from
    // allocating during the run.
    part.reserve(list.size());
  }
  // Nothing is added to or removed from the list until the hand-backs below.
  const auto run = [this, &list](int begin, int end, int part) {
    const MainThread::PosePass posing;
    std::vector<int32_t>& handedBack = _handedBack[static_cast<std::size_t>(part)];
    for (int i = begin; i < end; ++i) {
      Behaviour* b = list[static_cast<std::size_t>(i)];
      if (IsDue(b) && !b->LateUpdateConcurrently()) handedBack.push_back(i);
    }
  };
  if (workers) {
    workers->RunInRuns(count, kConcurrentRun, run);
  } else {
    run(0, count, 0);
  }
  _handedBackInOrder.clear();
  _handedBackInOrder.reserve(list.size());
  for (const std::vector<int32_t>& part : _handedBack)
    _handedBackInOrder.insert(_handedBackInOrder.end(), part.begin(), part.end());
  // Sorting makes the order independent of how the work was split: parts holding {3, 130} and {70}
  // give 3, 70, 130.
  std::sort(_handedBackInOrder.begin(), _handedBackInOrder.end());
  // Entries keep their places while the list is run: a behaviour destroyed meanwhile leaves a
  // hole, one added goes to the end.
  for (int32_t i : _handedBackInOrder) {
    Behaviour* b = list[static_cast<std::size_t>(i)];
    // Checked again, since an earlier LateUpdate in this loop may have disabled or destroyed this
    // one.
    if (IsDue(b)) b->LateUpdate();
  }
}
