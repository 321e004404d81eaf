#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/object/Behaviour.h"
#include "platform/object/BehaviourPasses.h"
#include "platform/object/ObjectHandle.h"
#include "platform/object/Transform.h"

class ObjectRegistry;

// An object of the world: a name, a tag, a layer, an active flag, a Transform and behaviours.
// Objects are created with Create and destroyed with Destroy (deferred to the end of the frame).
// Objects of a scene die when another scene loads, unless marked with DontDestroyOnLoad.
class GameObject {
 public:
  static constexpr int kPersistentScene = 0;

  // Creates an object in the active scene. An inactive object's behaviours wake on activation.
  static GameObject* Create(std::string_view name = "GameObject", bool active = true);
  static void Destroy(GameObject* object);
  static void DontDestroyOnLoad(GameObject* object);
  // The first object with that tag / name that is active in the hierarchy, or nullptr.
  static GameObject* FindWithTag(std::string_view tag);
  static GameObject* Find(std::string_view name);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return _name; }
  void SetName(std::string_view name) { _name = name; }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string_view tag) { _tag = tag; }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  // Activation cascades to children: a child is active in the hierarchy only while every
  // ancestor is active too.
  void SetActive(bool active);

  Transform* transform() { return &_transform; }
  const Transform* transform() const { return &_transform; }
  ObjectHandle handle() const { return _handle; }
  bool isDestroyPending() const { return _destroyPending; }
  int scene() const { return _scene; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), BehaviourPasses::Of<T>());
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.children()) {
      GameObject* go = child->gameObject();
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (T* t = go->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    for (const auto& c : _components)
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : _transform.children()) {
      GameObject* go = child->gameObject();
      if (includeInactive || go->activeInHierarchy()) go->GetComponentsInChildren(out, includeInactive);
    }
  }
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return _components; }

  // Called by Transform::SetParent.
  void OnParentChanged();

 private:
  friend class Behaviour;
  friend class ObjectRegistry;
  GameObject(ObjectRegistry* registry, std::string_view name, int scene);

  void Attach(std::unique_ptr<Behaviour> component, uint8_t passes);
  void RefreshActiveInHierarchy();
  void ActivateBehaviours();
  void DeactivateBehaviours();
  void SetSceneRecursive(int scene);

  ObjectRegistry* _registry;
  ObjectHandle _handle{};
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  int _scene;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyPending = false;
  bool _destroying = false;
  Transform _transform{this};
  std::vector<std::unique_ptr<Behaviour>> _components;
};

template <class T>
T* Behaviour::GetComponent() const {
  return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
