#include "platform/object/ObjectRegistry.h"

#include <algorithm>

#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"

ObjectRegistry::ObjectRegistry() : _previous(s_current) { s_current = this; }

ObjectRegistry::~ObjectRegistry() {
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
  if (object->_destroyPending) return;
  object->_destroyPending = true;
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
  if (object->_destroying) return;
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

void ObjectRegistry::FreeSubtree(GameObject* object) {
  Slot& s = _slots[object->_handle.index];
  s.object = nullptr;
  ++s.generation;
  _free.push_back(object->_handle.index);
  delete object;
}

void ObjectRegistry::RunStarts() {
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    GameObject* o = _slots[i].object;
    if (!o || !o->_activeInHierarchy) continue;
    for (std::size_t c = 0; c < o->_components.size() && o->_activeInHierarchy; ++c) {
      Behaviour* b = o->_components[c].get();
      if (b->_enabled && b->_awoken && !b->_started) {
        b->_started = true;
        b->Start();
      }
    }
  }
}

template <void (Behaviour::*Callback)()>
void ObjectRegistry::RunPass() {
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    GameObject* o = _slots[i].object;
    if (!o || !o->_activeInHierarchy) continue;
    for (std::size_t c = 0; c < o->_components.size() && o->_activeInHierarchy; ++c) {
      Behaviour* b = o->_components[c].get();
      if (b->_enabled && b->_started) (b->*Callback)();
    }
  }
}

void ObjectRegistry::RunFixedUpdate() { RunPass<&Behaviour::FixedUpdate>(); }
void ObjectRegistry::RunUpdate() { RunPass<&Behaviour::Update>(); }
void ObjectRegistry::RunLateUpdate() { RunPass<&Behaviour::LateUpdate>(); }
