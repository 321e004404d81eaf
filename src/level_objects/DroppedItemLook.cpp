#include "level_objects/DroppedItemLook.h"

#include <cmath>

#include "level_objects/DroppedItemScript.h"
#include "platform/object/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace {

constexpr float kFlightSpinFactor = 4.0f;
constexpr float kBobCyclesPerSecond = 0.9f;
constexpr float kLightRangeFactor = 3.0f;  // glow radius per unit of item size
const Color kDark{0.08f, 0.07f, 0.07f, 1.0f};
const Color kSilver{0.85f, 0.88f, 0.92f, 1.0f};

void Shape(Transform* parent, PrimitiveType type, Vector3 localPosition, Vector3 scale, const Material& material,
           Vector3 euler = {}) {
  GameObject* shape = GameObject::Create("Shape");
  shape->transform()->SetParent(parent, false);
  shape->transform()->SetLocalPosition(localPosition);
  shape->transform()->SetLocalScale(scale);
  shape->transform()->SetLocalEulerAngles(euler);
  shape->AddComponent<MeshRenderer>(type, material);
}

// The shapes of each kind, about the model's centre, for an item of size 1.
void BuildShape(Transform* model, const DroppedItemData& d) {
  const Material main = Material::Glowing(d._color, 0.35f);
  const Material accent = Material::Opaque(d._accentColor);
  switch (d._itemType) {
    case DroppedItemType::Skull:
      if (d._itemLevel == 4) {
        Shape(model, PrimitiveType::Box, {}, {1.0f, 0.7f, 0.7f}, main);
        Shape(model, PrimitiveType::Box, {0.0f, 0.2f, 0.0f}, {1.05f, 0.12f, 0.75f}, accent);
        Shape(model, PrimitiveType::Box, {0.0f, 0.05f, 0.36f}, {0.16f, 0.2f, 0.06f}, accent);
        break;
      }
      Shape(model, PrimitiveType::Sphere, {0.0f, 0.08f, 0.0f}, {0.9f, 0.85f, 0.85f}, main);
      Shape(model, PrimitiveType::Box, {0.0f, -0.3f, 0.1f}, {0.5f, 0.25f, 0.45f}, main);
      Shape(model, PrimitiveType::Sphere, {-0.18f, 0.1f, 0.36f}, {0.24f, 0.26f, 0.14f}, accent);
      Shape(model, PrimitiveType::Sphere, {0.18f, 0.1f, 0.36f}, {0.24f, 0.26f, 0.14f}, accent);
      break;
    case DroppedItemType::Coin:
      Shape(model, PrimitiveType::Cylinder, {}, {1.0f, 0.06f, 1.0f}, main, {90.0f, 0.0f, 0.0f});
      Shape(model, PrimitiveType::Cylinder, {}, {0.6f, 0.075f, 0.6f}, accent, {90.0f, 0.0f, 0.0f});
      break;
    case DroppedItemType::Token:
      Shape(model, PrimitiveType::Cylinder, {}, {1.0f, 0.08f, 1.0f}, main, {90.0f, 0.0f, 0.0f});
      Shape(model, PrimitiveType::Box, {}, {0.4f, 0.4f, 0.2f}, accent, {0.0f, 0.0f, 45.0f});
      break;
    case DroppedItemType::HealthUp:
      Shape(model, PrimitiveType::Box, {}, {1.0f, 0.34f, 0.34f}, main);
      Shape(model, PrimitiveType::Box, {}, {0.34f, 1.0f, 0.34f}, main);
      Shape(model, PrimitiveType::Box, {}, {0.36f, 0.36f, 0.36f}, Material::Glowing(d._accentColor, 0.5f));
      break;
    case DroppedItemType::Magnet:
      Shape(model, PrimitiveType::Box, {-0.32f, 0.05f, 0.0f}, {0.28f, 0.7f, 0.28f}, main);
      Shape(model, PrimitiveType::Box, {0.32f, 0.05f, 0.0f}, {0.28f, 0.7f, 0.28f}, Material::Glowing(d._accentColor, 0.35f));
      Shape(model, PrimitiveType::Box, {0.0f, -0.35f, 0.0f}, {0.92f, 0.26f, 0.28f}, main);
      Shape(model, PrimitiveType::Box, {-0.32f, 0.46f, 0.0f}, {0.3f, 0.14f, 0.3f}, Material::Opaque(kSilver));
      Shape(model, PrimitiveType::Box, {0.32f, 0.46f, 0.0f}, {0.3f, 0.14f, 0.3f}, Material::Opaque(kSilver));
      break;
  }
  Shape(model->parent(), PrimitiveType::SoftDisc, {0.0f, 0.02f, 0.0f}, {0.9f, 1.0f, 0.9f},
        Material::Transparent(kDark.WithAlpha(0.45f)));
}

}  // namespace

DroppedItemLook* DroppedItemLook::Attach(GameObject* item, const DroppedItemData& data) {
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(item->transform(), false);
  model->transform()->SetLocalScale(Vector3::one() * data._size);
  BuildShape(model->transform(), data);

  auto* look = item->AddComponent<DroppedItemLook>();
  look->_data = data;
  look->_model = model->transform();
  if (data._hasLight) {
    GameObject* glow = GameObject::Create("Light");
    glow->transform()->SetParent(item->transform(), false);
    glow->transform()->SetLocalPosition({0.0f, data._size, 0.0f});
    auto* light = glow->AddComponent<Light>();
    light->type = Light::Type::Point;
    light->color = data._color;
    light->range = data._size * kLightRangeFactor;
    light->intensity = 0.0f;
    look->_light = light;
  }
  return look;
}

void DroppedItemLook::Awake() { _item = GetComponent<DroppedItemScript>(); }

void DroppedItemLook::LateUpdate() {
  DroppedItemScript* item = _item.get();
  Transform* model = _model.get();
  if (!item || !model) return;
  const float dt = Time::deltaTime();
  const bool flying = item->WasTriggered();
  _spin += dt * _data._spinDegreesPerSecond * (flying ? kFlightSpinFactor : 1.0f);
  if (_spin > 360.0f) _spin -= 360.0f;
  _bobPhase += dt * kBobCyclesPerSecond * 6.2831853f;
  if (_bobPhase > 6.2831853f) _bobPhase -= 6.2831853f;
  // Lifted so that it rests on the ground, bobbing over it while it waits.
  const float rest = _data._size * 0.55f;
  const float bob = flying ? 0.0f : _data._bobHeight * (0.5f + 0.5f * std::sin(_bobPhase));
  model->SetLocalPosition({0.0f, rest + bob, 0.0f});
  model->SetLocalEulerAngles({0.0f, _spin, 0.0f});
  if (Light* light = _light.get()) {
    const float full = _data._lightInitialIntensity > 0.0f ? _data._lightInitialIntensity : 1.0f;
    light->intensity = item->LightEnabled() ? item->LightIntensity() / full : 0.0f;
  }
}
