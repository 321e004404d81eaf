#include "app/GameScenes.h"

#include "core/GameManager.h"
#include "core/PreloadSceneManager.h"
#include "core/SceneLoaderScript.h"
#include "platform/object/GameObject.h"
#include "platform/object/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "services/AssetsManager.h"
#include "services/EventReporter.h"
#include "services/SocialSdkManager.h"
#include "services/VibrationHandler.h"
#include "ui_level/JoystickPanelScript.h"

void GameScenes::Register(SceneManager& scenes) {
  scenes.RegisterBuilder(SceneLoaderScript::kStartupScene, [] { BuildStartup(); });
  scenes.RegisterBuilder(SceneLoaderScript::kLobbyScene, [] { BuildLobby(); });
  scenes.RegisterBuilder(SceneLoaderScript::kGameplayScene, [] { BuildLevel(); });
}

void GameScenes::BuildStartup() {
  // The services survive scene loads; they are created in this order so that each one's Start
  // finds those it reads (the game manager initialises progress before anything reports it).
  GameObject::Create("GameManager")->AddComponent<GameManager>();
  GameObject::Create("EventReporter")->AddComponent<EventReporter>();
  GameObject::Create("SocialSdkManager")->AddComponent<SocialSdkManager>();
  GameObject::Create("VibrationHandler")->AddComponent<VibrationHandler>();
  GameObject::Create("AssetsManager")->AddComponent<AssetsManager>();
  SceneLoaderScript::Create();
  JoystickPanelScript::Create()->ClosePanel();  // shown when a level loads
  GameObject::Create("PreloadSceneManager")->AddComponent<PreloadSceneManager>();
}

void GameScenes::BuildLobby() {}

namespace {

GameObject* AddBox(const char* name, Vector3 position, Vector3 size, Color color) {
  GameObject* box = GameObject::Create(name);
  box->transform()->SetPosition(position);
  box->transform()->SetLocalScale(size);
  box->AddComponent<MeshRenderer>(PrimitiveType::Box, Material::Opaque(color));
  return box;
}

}  // namespace

void GameScenes::BuildLevel() {
  // The ground the squad will stand on, a crossroads and a few blocks around it, and the level
  // camera above and behind the start.
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetLocalScale({120.0f, 1.0f, 120.0f});
  ground->AddComponent<MeshRenderer>(PrimitiveType::Plane, Material::Opaque(Color::FromBytes(104, 142, 88)));
  AddBox("Road", {0.0f, 0.01f, 0.0f}, {8.0f, 0.02f, 120.0f}, Color::FromBytes(78, 80, 86));
  AddBox("Road", {0.0f, 0.01f, 12.0f}, {120.0f, 0.02f, 8.0f}, Color::FromBytes(78, 80, 86));
  const Color walls[] = {Color::FromBytes(196, 170, 140), Color::FromBytes(160, 172, 186), Color::FromBytes(210, 196, 168)};
  for (int i = 0; i < 6; ++i) {
    float side = i % 2 == 0 ? -1.0f : 1.0f;
    float z = -6.0f + 12.0f * static_cast<float>(i / 2);
    AddBox("Building", {side * 11.0f, 2.5f + static_cast<float>(i % 3), z + 24.0f}, {10.0f, 5.0f + 2.0f * (i % 3), 8.0f},
           walls[i % 3]);
  }
  GameObject* camera = GameObject::Create("LevelCamera");
  camera->SetTag(Camera::kMainCameraTag);
  camera->AddComponent<Camera>();
  camera->transform()->SetPosition({0.0f, 14.31f, -15.83f});
  camera->transform()->LookAt({0.0f, 0.0f, 0.0f});
}
