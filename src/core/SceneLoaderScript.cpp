/*
 * Builds the loading screen in code and drives it through a scene change. LoadScene makes the
 * screen opaque, fires the matching hook and starts the loading routine, which feeds the bar and
 * releases the new scene when it is ready. The same routine then starts the closing routine, which
 * hands the picture back to the scene's own camera and fades the canvas group. The parts are held
 * through references that are checked before use, so a destroyed part is skipped.
 */
#include "core/SceneLoaderScript.h"

#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace {

constexpr Color kBackdrop = Color::FromBytes(22, 28, 38);
constexpr Color kBarBack = Color::FromBytes(48, 58, 74);
constexpr Color kBarFill = Color::FromBytes(255, 196, 60);
constexpr Color kTitle = Color::FromBytes(236, 240, 245);

// Adds an image of that colour and sprite to the element `rect`.
Image* AddImage(RectTransform* rect, Color color, UiSprite sprite) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  image->SetSprite(sprite);
  return image;
}

}  // namespace

SceneLoaderScript* SceneLoaderScript::Create() {
  Canvas* canvas = Canvas::Create("SceneLoader");
  canvas->SetSortingOrder(kSortingOrder);
  GameObject* root = canvas->gameObject();
  RectTransform* rootRect = root->GetComponent<RectTransform>();
  auto* group = root->AddComponent<CanvasGroup>();

  // The backdrop catches every touch while the screen is up.
  RectTransform* backdrop = RectTransform::Create("Backdrop", rootRect);
  backdrop->StretchToParent();
  AddImage(backdrop, kBackdrop, UiSprite::Solid);

  RectTransform* title = RectTransform::Create("Title", rootRect);
  title->SetAnchoredPosition({0.0f, 60.0f});
  title->SetSizeDelta({480.0f, 80.0f});
  auto* titleText = title->gameObject()->AddComponent<Text>();
  titleText->SetText("EVAC SQUAD");
  titleText->SetFontSize(52.0f);
  titleText->SetBold(true);
  titleText->SetColor(kTitle);

  RectTransform* barRect = RectTransform::Create("LoadingBar", rootRect);
  barRect->SetAnchoredPosition({0.0f, -60.0f});
  barRect->SetSizeDelta({360.0f, 22.0f});
  AddImage(barRect, kBarBack, UiSprite::RoundedRect);
  RectTransform* fillRect = RectTransform::Create("Fill", barRect);
  fillRect->StretchToParent();
  Image* fill = AddImage(fillRect, kBarFill, UiSprite::RoundedRect);
  fill->SetFillMethod(UiFillMethod::Horizontal);
  fill->SetFillAmount(0.0f);

  GameObject* cameraObject = GameObject::Create("LoadingCamera");
  // As a child of the canvas root the camera persists across scene changes together with the rest
  // of the screen.
  cameraObject->transform()->SetParent(root->transform(), false);
  auto* camera = cameraObject->AddComponent<Camera>();
  // The same colour as the backdrop, so the clear colour matches the image drawn over it.
  camera->backgroundColor = kBackdrop;
  camera->depth = 100.0f;

  auto* loader = root->AddComponent<SceneLoaderScript>();
  loader->_canvasComponent = canvas;
  // Looked up rather than added, unlike the canvas group: the raycaster is expected to be on the
  // canvas object already.
  loader->_graphicRaycasterComponent = root->GetComponent<GraphicRaycaster>();
  loader->_canvasGroupComponent = group;
  loader->_camera = camera;
  loader->_loadingBarFillAmount = fill;
  // The screen is built hidden: camera off, alpha 0, canvas and raycaster disabled. LoadScene
  // reverses all four.
  camera->SetEnabled(false);
  group->SetAlpha(0.0f);
  loader->SetShown(false, false);
  return loader;
}

void SceneLoaderScript::Awake() {
  // One loader serves the whole run. A second one destroys itself and returns before it can
  // replace Instance or be marked persistent.
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void SceneLoaderScript::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the loader that stays.
  if (Instance == this) Instance = nullptr;
}

float SceneLoaderScript::LoadingBarFillAmount() const {
  Image* fill = _loadingBarFillAmount.get();
  return fill ? fill->fillAmount() : 0.0f;
}

bool SceneLoaderScript::IsShown() const {
  Canvas* canvas = _canvasComponent.get();
  // True during the fade as well, since the canvas is disabled only by CloseAnimation; use Alpha
  // to see how far the fade has gone.
  return canvas && canvas->enabled();
}

float SceneLoaderScript::Alpha() const {
  CanvasGroup* group = _canvasGroupComponent.get();
  return group ? group->alpha() : 0.0f;
}

void SceneLoaderScript::SetShown(bool canvas, bool raycaster) {
  if (Canvas* c = _canvasComponent.get()) c->SetEnabled(canvas);
  if (GraphicRaycaster* r = _graphicRaycasterComponent.get()) r->SetEnabled(raycaster);
}

void SceneLoaderScript::LoadScene(int sceneIndex) {
  // A fade still running from the previous change would keep pulling alpha down after it is set to
  // 1 below.
  _fade.Kill();
  if (CanvasGroup* group = _canvasGroupComponent.get()) group->SetAlpha(1.0f);
  SetShown(true, true);
  if (Camera* camera = _camera.get()) camera->SetEnabled(true);
  // Listeners run here, before the load is requested, so they can still tidy up in the old scene.
  // EnemiesController stops its level on the lobby hook and prepares on the gameplay hook. The
  // startup scene has no hook.
  if (sceneIndex == kLobbyScene) onLoadLobbyScene.Invoke();
  if (sceneIndex == kGameplayScene) onLoadGameplayScene.Invoke();
  // Only one loading routine may run; a second call drops the first one's routine so that two do
  // not write the bar and the operation pointer together.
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
  // Holds the loaded scene back until the routine itself releases it below.
  _asyncOperator->allowSceneActivation = false;
  while (!_asyncOperator->isDone) {
    // While activation is held, progress stops at 0.9, so dividing by 0.9 lets the bar fill
    // completely: 0.45 shows as half, 0.9 as full. The clamp covers the rise to 1 after
    // activation.
    if (Image* fill = _loadingBarFillAmount.get()) fill->SetFillAmount(Mathf::Clamp01(_asyncOperator->progress / 0.9f));
    // The second condition makes this a one-time step: the loop goes on until isDone, and without
    // it the closing animation would restart each frame.
    if (_asyncOperator->progress >= 0.9f && !_asyncOperator->allowSceneActivation) {
      _asyncOperator->allowSceneActivation = true;
      ClosePanelAndOpenScene();
    }
    co_await NextFrame{};
  }
}

// Starts only the closing animation; releasing the scene is done by SceneLoading. Stopping the
// earlier routine makes a repeated call restart the delay.
void SceneLoaderScript::ClosePanelAndOpenScene() {
  StopRoutine(_panelAnimationRoutine);
  _panelAnimationRoutine = StartRoutine(PanelAnimation());
}

Routine SceneLoaderScript::PanelAnimation() {
  // The waits use real time, so a game paused through its time scale cannot leave the screen
  // stuck.
  co_await WaitForSecondsRealtime{kPanelAnimationDelay};
  if (Camera* camera = _camera.get()) camera->SetEnabled(false);
  _fade.Kill();
  _fade = UiTweens::DoFade(_canvasGroupComponent.get(), 0.0f, kFadeDuration).SetUpdate(true);
  co_await WaitForSecondsRealtime{kPanelAnimationDelay};
  CloseAnimation();
}

void SceneLoaderScript::CloseAnimation() { SetShown(false, false); }
