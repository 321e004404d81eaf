/*
 * Hosts the movement joystick on a canvas that outlives scene loads and switches it as scenes
 * change. Create assembles the objects and fills in the component's references. While the
 * component is enabled, the loader's lobby event hides the panel and its gameplay event shows it.
 * Both switch the canvas and raycaster components and leave the game object alone, so hiding the
 * panel does not drop the subscriptions.
 */
#include "ui_level/JoystickPanelScript.h"

#include "core/SceneLoaderScript.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "squad/MoveJoystick.h"

JoystickPanelScript* JoystickPanelScript::Create() {
  Canvas* canvas = Canvas::Create("JoystickPanel");
  canvas->SetSortingOrder(kSortingOrder);
  GameObject* root = canvas->gameObject();
  // The input area: the lower two thirds of the screen, where a thumb rests.
  RectTransform* area = RectTransform::Create("JoystickArea", root->GetComponent<RectTransform>());
  area->SetAnchors({0.0f, 0.0f}, {1.0f, 0.66f});
  // A zero size delta adds nothing to the anchored span, so the area follows the canvas: 1000
  // units of height give it 660.
  area->SetSizeDelta({0.0f, 0.0f});
  area->SetAnchoredPosition({0.0f, 0.0f});
  MoveJoystick* joystick = MoveJoystick::Create<MoveJoystick>(area);
  auto* panel = root->AddComponent<JoystickPanelScript>();
  panel->_canvasComponent = canvas;
  panel->_graphicRaycasterComponent = root->GetComponent<GraphicRaycaster>();
  panel->_moveJoystick = joystick;
  return panel;
}

void JoystickPanelScript::Awake() {
  // A second panel destroys itself before it can replace Instance or be made persistent.
  if (Instance && Instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void JoystickPanelScript::OnEnable() {
  SceneLoaderScript::onLoadLobbyScene.Subscribe<&JoystickPanelScript::Hide>(this);
  SceneLoaderScript::onLoadGameplayScene.Subscribe<&JoystickPanelScript::OpenPanel>(this);
}

void JoystickPanelScript::OnDisable() {
  SceneLoaderScript::onLoadLobbyScene.Unsubscribe<&JoystickPanelScript::Hide>(this);
  SceneLoaderScript::onLoadGameplayScene.Unsubscribe<&JoystickPanelScript::OpenPanel>(this);
}

void JoystickPanelScript::OnDestroy() {
  // A duplicate being destroyed must leave the pointer to the surviving panel intact.
  if (Instance == this) Instance = nullptr;
}

void JoystickPanelScript::OpenPanel() {
  if (Canvas* c = _canvasComponent.get()) c->SetEnabled(true);
  if (GraphicRaycaster* r = _graphicRaycasterComponent.get()) r->SetEnabled(true);
}

void JoystickPanelScript::ClosePanel() {
  if (Canvas* c = _canvasComponent.get()) c->SetEnabled(false);
  if (GraphicRaycaster* r = _graphicRaycasterComponent.get()) r->SetEnabled(false);
}

bool JoystickPanelScript::IsJoystickMoves() const {
  // Without a joystick the answer is false.
  MoveJoystick* j = _moveJoystick.get();
  return j && j->IsJoystickMoves();
}
