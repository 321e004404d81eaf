/*
 * Switches between scenes by emptying the world and running a registered builder. LoadSceneAsync
 * only records the request; Tick, called once a frame, raises the progress and later calls
 * Activate, while LoadScene calls it directly. Activate needs a current ObjectRegistry.
 */
#include "platform/object/SceneManager.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/ObjectRegistry.h"

SceneManager::SceneManager() : _previous(s_current) { s_current = this; }
SceneManager::~SceneManager() { s_current = _previous; }

void SceneManager::RegisterBuilder(int buildIndex, Builder builder) {
  if (buildIndex < 0 || buildIndex >= kMaxScenes) {
    Debug::Logf(Debug::Level::Error, "scene build index ", buildIndex, " is out of range");
    return;
  }
  _builders[static_cast<std::size_t>(buildIndex)] = builder;
}

bool SceneManager::HasBuilder(int buildIndex) const {
  return buildIndex >= 0 && buildIndex < kMaxScenes &&
         static_cast<bool>(_builders[static_cast<std::size_t>(buildIndex)]);
}

AsyncOperation* SceneManager::LoadSceneAsync(int buildIndex) {
  if (!HasBuilder(buildIndex)) {
    Debug::Logf(Debug::Level::Error, "no scene with build index ", buildIndex);
    return nullptr;
  }
  // The one operation is reset in place, so a pointer kept from an earlier request now shows this
  // load's state.
  _operation = AsyncOperation{};
  _operation.buildIndex = buildIndex;
  _loading = true;
  return &_operation;
}

void SceneManager::LoadScene(int buildIndex) {
  if (!HasBuilder(buildIndex)) {
    Debug::Logf(Debug::Level::Error, "no scene with build index ", buildIndex);
    return;
  }
  _loading = false;
  Activate(buildIndex);
}

// With a step of 0.3, three ticks bring progress to 0.9 and the fourth activates the scene if that
// is allowed.
void SceneManager::Tick() {
  if (!_loading) return;
  if (_operation.progress < 0.9f) {
    _operation.progress = std::min(0.9f, _operation.progress + kProgressPerFrame);
    return;
  }
  if (!_operation.allowSceneActivation) return;
  _loading = false;
  Activate(_operation.buildIndex);
  _operation.progress = 1.0f;
  _operation.isDone = true;
}

void SceneManager::Activate(int buildIndex) {
  ObjectRegistry* registry = ObjectRegistry::Current();
  registry->DestroyNonPersistent();
  ++_loadCount;
  // Scene ids start at 1: 0 is the scene of objects that survive loads.
  registry->SetActiveScene(_loadCount);
  _activeBuildIndex = buildIndex;
  // Runs last, so the objects it creates take the new scene id from the registry.
  _builders[static_cast<std::size_t>(buildIndex)]();
}
