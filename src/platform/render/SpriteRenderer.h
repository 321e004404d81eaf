#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/object/Behaviour.h"
#include "platform/render/EnabledList.h"
#include "platform/ui/UiDrawList.h"

// A procedural sprite in the world: an icon over a pickup, a marker under a grid cell. It lies in
// its transform's x-y plane (turn it 90 degrees about x to lay it on the ground), or faces the
// camera when billboard is set. Drawn blended, after opaque surfaces.
class SpriteRenderer : public Behaviour {
 public:
  UiSprite sprite = UiSprite::Circle;
  Color color = Color::white();
  Vector2 size{1.0f, 1.0f};  // world units, before the transform's scale
  bool billboard = false;

  static const std::vector<SpriteRenderer*>& enabledSprites() { return s_enabled.items(); }

  void OnEnable() override { s_enabled.Add(this); }
  void OnDisable() override { s_enabled.Remove(this); }

 private:
  int _enabledIndex = -1;
  static inline EnabledList<SpriteRenderer, &SpriteRenderer::_enabledIndex> s_enabled;
};
