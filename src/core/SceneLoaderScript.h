#pragma once

#include "platform/core/Event.h"
#include "platform/object/Behaviour.h"

struct AsyncOperation;

// The persistent loading screen through which every scene change goes: it shows a bar,
// announces the change through two hooks before the load starts, loads the scene over several
// frames with activation held back at 0.9, and fades itself out once the new scene is shown.
class SceneLoaderScript : public Behaviour {
 public:
  static constexpr int kStartupScene = 0;
  static constexpr int kLobbyScene = 1;
  static constexpr int kGameplayScene = 2;
  static constexpr float kPanelAnimationDelay = 0.25f;  // seconds of real time
  static constexpr float kFadeDuration = 0.5f;          // seconds of real time

  static inline SceneLoaderScript* Instance = nullptr;
  static inline Event<> onLoadLobbyScene;
  static inline Event<> onLoadGameplayScene;

  void Awake() override;
  void OnDestroy() override;

  void LoadScene(int sceneIndex);
  void ClosePanelAndOpenScene();
  void CloseAnimation();

  // The bar's fill (0..1) and whether the loading screen is shown.
  float LoadingBarFillAmount() const { return _loadingBarFillAmount; }
  bool IsShown() const { return _canvasEnabled; }
  float Alpha() const { return _alpha; }

 private:
  Routine SceneLoading(int sceneIndex);
  Routine PanelAnimation();

  AsyncOperation* _asyncOperator = nullptr;
  RoutineHandle _sceneLoadingRoutine;
  RoutineHandle _panelAnimationRoutine;
  float _loadingBarFillAmount = 0.0f;
  bool _canvasEnabled = false;
  bool _raycasterEnabled = false;
  bool _cameraEnabled = false;
  float _alpha = 0.0f;
};
