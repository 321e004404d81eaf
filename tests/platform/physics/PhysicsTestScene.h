/*
 * Builds named, layered objects and boxes for the physics tests and records trigger callbacks as
 * text. NameLayers comes before anything that looks up a layer by name; Block builds on Object,
 * and both return pointers to objects that are already in the scene.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

// Builders and recorders shared by the physics tests. Layers follow the game's table.
namespace PhysicsTestScene {

constexpr float kFrame = 1.0f / 50.0f;  // one physics step per frame
constexpr int kGround = 8;
constexpr int kBuilding = 9;
constexpr int kPlayer = 10;
constexpr int kEnemy = 11;
constexpr int kItem = 13;

// Names and the collision table are reached through static calls and would carry over from one
// test to the next, so both are reset before the names are set.
inline void NameLayers() {
  LayerMask::ResetNames();
  LayerMask::SetLayerName(kGround, "Ground");
  LayerMask::SetLayerName(kBuilding, "Building");
  LayerMask::SetLayerName(kPlayer, "Player");
  LayerMask::SetLayerName(kEnemy, "Enemy");
  LayerMask::SetLayerName(kItem, "Item");
  Physics::ResetLayerCollisions();
}

inline GameObject* Object(const char* name, Vector3 position, int layer = 0, const char* tag = "Untagged") {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->SetLayer(layer);
  go->SetTag(tag);
  return go;
}

// A box whose bottom face rests at `position.y`.
inline BoxCollider* Block(const char* name, Vector3 position, Vector3 size, int layer, const char* tag = "Untagged",
                          bool isStatic = true) {
  GameObject* go = Object(name, position, layer, tag);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetIsStatic(isStatic);
  box->SetSize(size);
  // Lifts the box by half its height over the object's origin: a height of 6 gives centre 3 and a
  // span from 0 to 6.
  box->SetCenter({0, size.y * 0.5f, 0});
  return box;
}

// Writes "<receiver> enter <other>" / "<receiver> exit <other>" for every trigger callback.
class TriggerLog : public Behaviour {
 public:
  // The log is borrowed and must outlive this component, since callbacks write to it.
  explicit TriggerLog(std::vector<std::string>* log) : _log(log) {}
  void OnTriggerEnter(Collider* other) override { Note("enter", other); }
  void OnTriggerExit(Collider* other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider* other) {
    _log->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
  }
  std::vector<std::string>* _log;
};

using Log = std::vector<std::string>;

}  // namespace PhysicsTestScene
