#include "core/SceneLoaderScript.h"

#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/SceneManager.h"

void SceneLoaderScript::Awake() {
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void SceneLoaderScript::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SceneLoaderScript::LoadScene(int sceneIndex) {
  _alpha = 1.0f;
  _canvasEnabled = true;
  _raycasterEnabled = true;
  _cameraEnabled = true;
  if (sceneIndex == kLobbyScene) onLoadLobbyScene.Invoke();
  if (sceneIndex == kGameplayScene) onLoadGameplayScene.Invoke();
  StopRoutine(_sceneLoadingRoutine);
  _sceneLoadingRoutine = StartRoutine(SceneLoading(sceneIndex));
}

Routine SceneLoaderScript::SceneLoading(int sceneIndex) {
  _asyncOperator = SceneManager::Current()->LoadSceneAsync(sceneIndex);
  if (!_asyncOperator) {
    // No such scene: the old one stays; do not leave the loading screen over it.
    ClosePanelAndOpenScene();
    co_return;
  }
  _asyncOperator->allowSceneActivation = false;
  while (!_asyncOperator->isDone) {
    _loadingBarFillAmount = Mathf::Clamp01(_asyncOperator->progress / 0.9f);
    if (_asyncOperator->progress >= 0.9f && !_asyncOperator->allowSceneActivation) {
      _asyncOperator->allowSceneActivation = true;
      ClosePanelAndOpenScene();
    }
    co_await NextFrame{};
  }
}

void SceneLoaderScript::ClosePanelAndOpenScene() {
  StopRoutine(_panelAnimationRoutine);
  _panelAnimationRoutine = StartRoutine(PanelAnimation());
}

Routine SceneLoaderScript::PanelAnimation() {
  co_await WaitForSecondsRealtime{kPanelAnimationDelay};
  _cameraEnabled = false;
  co_await WaitForSecondsRealtime{kPanelAnimationDelay};
  CloseAnimation();
}

void SceneLoaderScript::CloseAnimation() {
  _canvasEnabled = false;
  _raycasterEnabled = false;
}
