#pragma once

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/core/Random.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/outside/OutsideWorld.h"
#include "platform/store/PersistentStore.h"
#include "platform/time/Time.h"

// A fresh world for game tests: an in-memory store, recording outside services, a fixed seed,
// and a game manager. Frames run at a fixed 1/60 s.
struct GameFixture : ::testing::Test {
  static constexpr float kFrame = 1.0f / 60.0f;

  GameFixture() : recorders(OutsideWorld::InstallRecording()) {
    PersistentStore::OpenInMemory();
    Random::InitState(1);
  }
  ~GameFixture() override {
    engine.objects().DestroyAll();  // behaviours' teardown still sees the store and services
    PersistentStore::Close();
    OutsideWorld::Uninstall();
  }

  GameManager* MakeGameManager() {
    GameObject* go = GameObject::Create("GameManager");
    return go->AddComponent<GameManager>();
  }
  void RunFrames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  void RunSeconds(double gameSeconds, float dt = kFrame) {
    const double end = Time::time() + gameSeconds;
    while (Time::time() < end - 1e-9) engine.Frame(dt);
  }

  OutsideWorld::Recorders recorders;
  Engine engine;
};
