#pragma once

#include <array>

#include "platform/core/Callback.h"

// A scene load in progress. Progress runs from 0 to 0.9 while the scene "loads"; with activation
// held back it stays at 0.9; once activation is allowed the next frame switches scenes, and then
// progress is 1 and isDone is true.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
  int buildIndex = -1;
};

// Scenes by build index, each made by a registered builder. Loading a scene destroys every object
// that is not marked to survive scene loads, then runs the builder.
class SceneManager {
 public:
  static constexpr int kMaxScenes = 8;
  // Progress gained per frame while loading: a load takes a few frames, as a loading bar expects.
  static constexpr float kProgressPerFrame = 0.3f;
  using Builder = Callback<void()>;

  SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();
  static SceneManager* Current() { return s_current; }

  void RegisterBuilder(int buildIndex, Builder builder);
  bool HasBuilder(int buildIndex) const;
  // Starts loading; a later request replaces one in progress. Unknown indices are logged and
  // return nullptr. The operation stays valid until the next request.
  AsyncOperation* LoadSceneAsync(int buildIndex);
  // Loads at once (start-up and tests).
  void LoadScene(int buildIndex);
  int activeSceneBuildIndex() const { return _activeBuildIndex; }
  // Scenes loaded so far; each load gets a new scene id for the objects it creates.
  int loadCount() const { return _loadCount; }

  // End of frame: advances the load in progress and activates the scene when allowed.
  void Tick();

 private:
  void Activate(int buildIndex);

  static inline SceneManager* s_current = nullptr;
  SceneManager* _previous = nullptr;
  std::array<Builder, kMaxScenes> _builders{};
  AsyncOperation _operation{};
  bool _loading = false;
  int _activeBuildIndex = -1;
  int _loadCount = 0;
};
