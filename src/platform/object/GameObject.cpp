/*
 * Carries activation through the object tree and turns it into behaviour callbacks. SetActive and
 * parent changes both lead to RefreshActiveInHierarchy, which updates the cached
 * _activeInHierarchy, runs this object's callbacks and then descends to the children. Callbacks
 * may re-enter this code, so the flags are set before the calls and read again after them.
 */
#include "platform/object/GameObject.h"

#include <cassert>

#include "platform/core/MainThread.h"
#include "platform/object/ObjectRegistry.h"
#include "platform/routine/RoutineScheduler.h"

GameObject::GameObject(ObjectRegistry* registry, std::string_view name, int scene)
    : _registry(registry), _name(name), _scene(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, bool active) {
  ObjectRegistry* reg = ObjectRegistry::Current();
  assert(reg && "no engine is running");
  return reg->Create(name, active);
}

void GameObject::Destroy(GameObject* object) {
  if (object && object->_registry) object->_registry->MarkForDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Starts at the root so that the whole tree changes scene together, whichever of its objects was
  // passed.
  object->transform()->root()->gameObject()->SetSceneRecursive(kPersistentScene);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ObjectRegistry::Current()->ForEachObject([&](GameObject* o) {
    // Keeps the first match visited; objects already marked for destruction are passed over.
    if (!found && o->activeInHierarchy() && !o->_destroyPending && o->CompareTag(tag)) found = o;
  });
  return found;
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  ObjectRegistry::Current()->ForEachObject([&](GameObject* o) {
    if (!found && o->activeInHierarchy() && !o->_destroyPending && o->_name == name) found = o;
  });
  return found;
}

void GameObject::SetActive(bool active) {
  MainThread::Assert();
  if (_activeSelf == active || _destroying) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
  // An object that becomes a root keeps the scene it had.
  if (Transform* p = _transform.parent()) SetSceneRecursive(p->gameObject()->_scene);
  RefreshActiveInHierarchy();
}

void GameObject::SetSceneRecursive(int scene) {
  _scene = scene;
  for (Transform* child : _transform.children()) child->gameObject()->SetSceneRecursive(scene);
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* p = _transform.parent();
  bool now = _activeSelf && (!p || p->gameObject()->_activeInHierarchy);
  // An unchanged value ends the descent, since children depend only on it and their own
  // _activeSelf.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  // Parents run their callbacks before their children; a callback that changes activation again
  // is honoured because every step re-reads the flags.
  if (now) {
    ActivateBehaviours();
  } else {
    DeactivateBehaviours();
  }
  for (std::size_t i = 0; i < _transform.children().size(); ++i) {
    _transform.children()[i]->gameObject()->RefreshActiveInHierarchy();
  }
}

void GameObject::ActivateBehaviours() {
  // Indexing and re-reading size() let a callback attach components, which may reallocate the
  // vector. The loop ends once a callback deactivates the object.
  for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
    Behaviour* b = _components[i].get();
    if (!b->_awoken) {
      b->_awoken = true;
      b->Awake();
    }
    if (b->_enabled && !b->_enableCalled && _activeInHierarchy) b->CallOnEnable();
  }
}

void GameObject::DeactivateBehaviours() {
  for (std::size_t i = 0; i < _components.size() && !_activeInHierarchy; ++i) {
    Behaviour* b = _components[i].get();
    if (b->_enableCalled) {
      // Cleared before the call so that a nested change inside OnDisable cannot run it twice.
      b->_enableCalled = false;
      b->OnDisable();
    }
    b->StopAllRoutines();
  }
}

void GameObject::Attach(std::unique_ptr<Behaviour> component, uint8_t passes) {
  MainThread::Assert();
  Behaviour* b = component.get();
  // Set before Awake, which may already use gameObject() and transform().
  b->_gameObject = this;
  b->_transform = &_transform;
  b->_passes = passes;
  _components.push_back(std::move(component));
  _registry->Enlist(b);
  // On an inactive object Awake waits for ActivateBehaviours.
  if (_activeInHierarchy && !_destroying) {
    b->_awoken = true;
    b->Awake();
    // Awake may have deactivated the object or already caused OnEnable, so the state is checked
    // again.
    if (b->_enabled && _activeInHierarchy && !b->_enableCalled) b->CallOnEnable();
  }
}
