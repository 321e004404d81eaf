#pragma once

#include "platform/core/Event.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

struct AsyncOperation;
class Camera;
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class Image;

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

  static constexpr int kSortingOrder = 1000;  // over every other panel

  static inline SceneLoaderScript* Instance = nullptr;
  static inline Event<> onLoadLobbyScene;
  static inline Event<> onLoadGameplayScene;

  // Builds the loading screen: its own canvas, camera, a backdrop, the title and the bar.
  static SceneLoaderScript* Create();

  void Awake() override;
  void OnDestroy() override;

  void LoadScene(int sceneIndex);
  void ClosePanelAndOpenScene();
  void CloseAnimation();

  // The bar's fill (0..1) and whether the loading screen is shown.
  float LoadingBarFillAmount() const;
  bool IsShown() const;
  float Alpha() const;

 private:
  Routine SceneLoading(int sceneIndex);
  Routine PanelAnimation();
  void SetShown(bool canvas, bool raycaster);

  Ref<Canvas> _canvasComponent;
  Ref<GraphicRaycaster> _graphicRaycasterComponent;
  Ref<CanvasGroup> _canvasGroupComponent;
  Ref<Camera> _camera;
  Ref<Image> _loadingBarFillAmount;
  AsyncOperation* _asyncOperator = nullptr;
  RoutineHandle _sceneLoadingRoutine;
  RoutineHandle _panelAnimationRoutine;
  Tween _fade;
};
