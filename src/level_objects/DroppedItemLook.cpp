/*
 * Builds the visible part of a pick-up and animates it from the item script's state. Attach hangs
 * a model, a flat shadow and, for items with a light, a point light under the item's object, then
 * adds the component that holds them. LateUpdate afterwards reads whether the item is flying and
 * how bright its light stands, and writes that to the model's transform and the light. The item's
 * own transform is left to the script, whose tweens and flight move it, so the two don't overwrite
 * each other.
 */
#include "level_objects/DroppedItemLook.h"

#include <cmath>
#include <map>

#include "level_objects/DroppedItemScript.h"
#include "platform/object/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"
#include "services/FigureMeshBuilder.h"

namespace {

constexpr float kFlightSpinFactor = 4.0f;
constexpr float kBobCyclesPerSecond = 0.9f;
constexpr float kLightRangeFactor = 3.0f;  // glow radius per unit of item size
constexpr float kGlow = 0.3f;              // share of the item's colour it shines with
const Color kDark{0.08f, 0.07f, 0.07f, 1.0f};
const Color kSilver{0.85f, 0.88f, 0.92f, 1.0f};

// Scale applies first, then rotation, then translation, so the size is given along the part's own
// axes before it is turned.
Matrix4x4 Part(Vector3 center, Vector3 size, Vector3 euler = {}) {
  return Matrix4x4::Translate(center) * Matrix4x4::Rotate(Quaternion::Euler(euler)) * Matrix4x4::Scale(size);
}

// The shape of each kind about the model's centre, for an item of size 1.
std::shared_ptr<Mesh> BuildShape(const DroppedItemData& d) {
  const Color main = d._color;
  const Color accent = d._accentColor;
  FigureMeshBuilder shape;
  switch (d._itemType) {
    case DroppedItemType::Skull:
      // Level 4 is the experience chest; other levels share the skull shape and can differ by the
      // template's colours and size.
      if (d._itemLevel == 4) {
        shape.Add(PrimitiveType::Box, Part({}, {1.0f, 0.7f, 0.7f}), main);
        shape.Add(PrimitiveType::Box, Part({0.0f, 0.2f, 0.0f}, {1.05f, 0.12f, 0.75f}), accent);
        shape.Add(PrimitiveType::Box, Part({0.0f, 0.05f, 0.36f}, {0.16f, 0.2f, 0.06f}), accent);
        break;
      }
      shape.Add(PrimitiveType::Sphere, Part({0.0f, 0.08f, 0.0f}, {0.9f, 0.85f, 0.85f}), main);
      shape.Add(PrimitiveType::Box, Part({0.0f, -0.3f, 0.1f}, {0.5f, 0.25f, 0.45f}), main);
      shape.Add(PrimitiveType::Sphere, Part({-0.18f, 0.1f, 0.36f}, {0.24f, 0.26f, 0.14f}), accent);
      shape.Add(PrimitiveType::Sphere, Part({0.18f, 0.1f, 0.36f}, {0.24f, 0.26f, 0.14f}), accent);
      break;
    case DroppedItemType::Coin:
      // The thin side is Y before the turn; 90 degrees about X brings it to Z, so the disc stands
      // upright. The accent disc is thicker, 0.075 against 0.06, and so shows on both faces.
      shape.Add(PrimitiveType::Cylinder, Part({}, {1.0f, 0.06f, 1.0f}, {90.0f, 0.0f, 0.0f}), main);
      shape.Add(PrimitiveType::Cylinder, Part({}, {0.6f, 0.075f, 0.6f}, {90.0f, 0.0f, 0.0f}), accent);
      break;
    case DroppedItemType::Token:
      shape.Add(PrimitiveType::Cylinder, Part({}, {1.0f, 0.08f, 1.0f}, {90.0f, 0.0f, 0.0f}), main);
      shape.Add(PrimitiveType::Box, Part({}, {0.4f, 0.4f, 0.2f}, {0.0f, 0.0f, 45.0f}), accent);
      break;
    case DroppedItemType::HealthUp:
      shape.Add(PrimitiveType::Box, Part({}, {1.0f, 0.34f, 0.34f}), main);
      shape.Add(PrimitiveType::Box, Part({}, {0.34f, 1.0f, 0.34f}), main);
      // Slightly larger than the 0.34 bars, so the accent colour covers them where they cross.
      shape.Add(PrimitiveType::Box, Part({}, {0.36f, 0.36f, 0.36f}), accent);
      break;
    case DroppedItemType::Magnet:
      shape.Add(PrimitiveType::Box, Part({-0.32f, 0.05f, 0.0f}, {0.28f, 0.7f, 0.28f}), main);
      shape.Add(PrimitiveType::Box, Part({0.32f, 0.05f, 0.0f}, {0.28f, 0.7f, 0.28f}), accent);
      shape.Add(PrimitiveType::Box, Part({0.0f, -0.35f, 0.0f}, {0.92f, 0.26f, 0.28f}), main);
      shape.Add(PrimitiveType::Box, Part({-0.32f, 0.46f, 0.0f}, {0.3f, 0.14f, 0.3f}), kSilver);
      shape.Add(PrimitiveType::Box, Part({0.32f, 0.46f, 0.0f}, {0.3f, 0.14f, 0.3f}), kSilver);
      break;
  }
  return shape.Build();
}

// One mesh per item template, shared by its pooled items.
const std::shared_ptr<Mesh>& ShapeFor(const std::string& templateKey, const DroppedItemData& d) {
  static std::map<std::string, std::shared_ptr<Mesh>> shapes;
  std::shared_ptr<Mesh>& shape = shapes[templateKey];
  if (!shape) shape = BuildShape(d);
  return shape;
}

}  // namespace

DroppedItemLook* DroppedItemLook::Attach(GameObject* item, const DroppedItemData& data,
                                         const std::string& templateKey) {
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(item->transform(), false);
  model->transform()->SetLocalScale(Vector3::one() * data._size);
  Material material = Material::Opaque(Color::white());
  material.emission = data._color * kGlow;
  model->AddComponent<MeshRenderer>(ShapeFor(templateKey, data), material);

  GameObject* shadow = GameObject::Create("Shadow");
  // Child of the item rather than the model, so it stays down while the model bobs; the small lift
  // keeps it clear of the ground.
  shadow->transform()->SetParent(item->transform(), false);
  shadow->transform()->SetLocalPosition({0.0f, 0.02f, 0.0f});
  shadow->transform()->SetLocalScale({data._size * 0.9f, 1.0f, data._size * 0.9f});
  shadow->AddComponent<MeshRenderer>(PrimitiveType::SoftDisc, Material::Transparent(kDark.WithAlpha(0.45f)));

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
    // Dark until LateUpdate copies the item's faded intensity into it.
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
  // At the default 120 degrees per second, flight turns the model at 480.
  _spin += dt * _data._spinDegreesPerSecond * (flying ? kFlightSpinFactor : 1.0f);
  if (_spin > 360.0f) _spin -= 360.0f;
  _bobPhase += dt * kBobCyclesPerSecond * 6.2831853f;
  if (_bobPhase > 6.2831853f) _bobPhase -= 6.2831853f;
  // Lifted so that it rests on the ground, bobbing over it while it waits.
  const float rest = _data._size * 0.55f;
  // The sine is shifted to run from 0 to 1, so the bob doesn't dip below rest: with size 0.5 and
  // height 0.12 the model moves between 0.275 and 0.395.
  const float bob = flying ? 0.0f : _data._bobHeight * (0.5f + 0.5f * std::sin(_bobPhase));
  model->SetLocalPosition({0.0f, rest + bob, 0.0f});
  model->SetLocalEulerAngles({0.0f, _spin, 0.0f});
  if (Light* light = _light.get()) {
    // The item's intensity is scaled to a share of its full value, so 16.77 of 33.54 gives 0.5; a
    // full value of zero is replaced by 1 to avoid dividing by it.
    const float full = _data._lightInitialIntensity > 0.0f ? _data._lightInitialIntensity : 1.0f;
    light->intensity = item->LightEnabled() ? item->LightIntensity() / full : 0.0f;
  }
}
