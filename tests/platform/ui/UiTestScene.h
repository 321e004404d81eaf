#pragma once

#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

// A headless engine (with its input and interface systems), at a given screen size.
struct UiTestScene : ::testing::Test {
  static constexpr float kFrame = 1.0f / 60.0f;

  Engine engine;
  UiSystem& ui = engine.ui();

  UiTestScene() {
    Input::Reset();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }
  ~UiTestScene() override {
    Input::Reset();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }

  void Frame() { engine.Frame(kFrame); }
  void Press(Vector2 p, int id = 0) {
    Input::QueuePointerDown(id, p);
    Frame();
  }
  void Drag(Vector2 p, int id = 0) {
    Input::QueuePointerMove(id, p);
    Frame();
  }
  void Release(Vector2 p, int id = 0) {
    Input::QueuePointerUp(id, p);
    Frame();
  }
  void Tap(Vector2 p) {
    Press(p);
    Release(p);
  }

  // A rectangle under `parent` at anchoredPosition `pos` of `size`, anchored at the parent's centre.
  static RectTransform* Box(RectTransform* parent, Vector2 pos, Vector2 size, const char* name = "box") {
    RectTransform* r = RectTransform::Create(name, parent);
    r->SetAnchoredPosition(pos);
    r->SetSizeDelta(size);
    return r;
  }
  // A button with an image that counts its clicks.
  static Button* CountingButton(RectTransform* parent, Vector2 pos, Vector2 size, int* clicks) {
    RectTransform* r = Box(parent, pos, size, "button");
    r->gameObject()->AddComponent<Image>();
    Button* b = r->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  static RectTransform* RectOf(Behaviour* b) { return b->GetComponent<RectTransform>(); }
};
