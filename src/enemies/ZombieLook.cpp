#include "enemies/ZombieLook.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyUnitScript.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kLegSwing = 30.0f;      // degrees each way at full speed
constexpr float kArmSway = 8.0f;
constexpr float kStrikeLean = 28.0f;    // degrees forward at the blow
constexpr float kStrikeArms = 55.0f;    // arms raised, then brought down
constexpr float kStrikeBlow = 0.4165f;  // seconds into the swing when the blow lands
constexpr float kStrikeLunge = 0.15f;   // seconds the lunge takes after the blow
constexpr float kStrikeSwing = 1.133f;
constexpr float kFallDuration = 0.45f;
constexpr float kFallAngle = -82.0f;
constexpr float kBloodGrowth = 1.4f;    // seconds for the pool to spread
constexpr float kBloodSize = 1.5f;
const Color kBloodColor{0.33f, 0.02f, 0.02f, 0.85f};
const Color kEyeColor{1.0f, 0.25f, 0.1f, 1.0f};

GameObject* Part(const char* name, Transform* parent, Vector3 localPosition) {
  GameObject* part = GameObject::Create(name);
  part->transform()->SetParent(parent, false);
  part->transform()->SetLocalPosition(localPosition);
  return part;
}

void Shape(const char* name, Transform* parent, PrimitiveType type, Vector3 localPosition, Vector3 scale,
           const Material& material) {
  GameObject* shape = Part(name, parent, localPosition);
  shape->transform()->SetLocalScale(scale);
  shape->AddComponent<MeshRenderer>(type, material);
}

// Eases in and out over 0..1.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

ZombieLook* ZombieLook::Attach(GameObject* zombie, const EnemyUnitData& data) {
  Transform* root = zombie->transform();
  const Material skin = Material::Opaque(data._skinColor);
  const Material clothes = Material::Opaque(data._clothesColor);
  const Material trousers = Material::Opaque(data._clothesColor * 0.6f + Color(0.05f, 0.05f, 0.05f, 0.4f));

  Transform* model = Part("Model", root, {})->transform();
  Transform* hipLeft = Part("HipL", model, {-0.14f, 0.86f, 0.0f})->transform();
  Transform* hipRight = Part("HipR", model, {0.14f, 0.86f, 0.0f})->transform();
  Shape("LegL", hipLeft, PrimitiveType::Capsule, {0.0f, -0.43f, 0.0f}, {0.2f, 0.23f, 0.2f}, trousers);
  Shape("LegR", hipRight, PrimitiveType::Capsule, {0.0f, -0.43f, 0.0f}, {0.2f, 0.23f, 0.2f}, trousers);
  Shape("Torso", model, PrimitiveType::Box, {0.0f, 1.22f, 0.0f}, {0.56f, 0.72f, 0.32f}, clothes);
  Shape("Head", model, PrimitiveType::Box, {0.0f, 1.78f, 0.06f}, {0.34f, 0.36f, 0.34f}, skin);
  Shape("EyeL", model, PrimitiveType::Sphere, {-0.08f, 1.82f, 0.23f}, {0.07f, 0.07f, 0.04f}, Material::Glowing(kEyeColor));
  Shape("EyeR", model, PrimitiveType::Sphere, {0.08f, 1.82f, 0.23f}, {0.07f, 0.07f, 0.04f}, Material::Glowing(kEyeColor));
  Transform* shoulderLeft = Part("ShoulderL", model, {-0.36f, 1.5f, 0.0f})->transform();
  Transform* shoulderRight = Part("ShoulderR", model, {0.36f, 1.5f, 0.0f})->transform();
  Shape("ArmL", shoulderLeft, PrimitiveType::Box, {0.0f, 0.0f, 0.3f}, {0.14f, 0.14f, 0.62f}, skin);
  Shape("ArmR", shoulderRight, PrimitiveType::Box, {0.0f, 0.0f, 0.3f}, {0.14f, 0.14f, 0.62f}, skin);

  GameObject* blood = Part("Blood", root, {0.0f, 0.02f, 0.0f});
  blood->AddComponent<MeshRenderer>(PrimitiveType::SoftDisc, Material::Transparent(kBloodColor));
  blood->SetActive(false);

  auto* look = zombie->AddComponent<ZombieLook>();
  look->_data = data;
  look->_model = model;
  look->_hipLeft = hipLeft;
  look->_hipRight = hipRight;
  look->_shoulderLeft = shoulderLeft;
  look->_shoulderRight = shoulderRight;
  look->_blood = blood->transform();
  return look;
}

void ZombieLook::Awake() {
  _zombie = GetComponent<EnemyUnitScript>();
  _agent = GetComponent<NavMeshAgent>();
}

void ZombieLook::OnEnable() {
  _strikeTime = -1.0f;
  _fallTime = -1.0f;
  _stunTime = 0.0f;
  if (Transform* model = _model.get()) {
    model->SetLocalPosition({});
    model->SetLocalRotation(Quaternion::identity());
  }
  if (Transform* blood = _blood.get()) blood->gameObject()->SetActive(false);
}

void ZombieLook::LateUpdate() {
  EnemyUnitScript* zombie = _zombie.get();
  if (!zombie || !_model.get()) return;
  const ZombieAnimator& animator = zombie->Animator();
  const float dt = Time::deltaTime() * animator.speed();
  if (animator.GetBool(ZombieAnimator::Death)) {
    Fall(dt);
    return;
  }
  if (animator.GetBool(ZombieAnimator::StunBool)) {
    _stunTime += dt;
    const float wobble = 14.0f * std::sin(_stunTime * 9.0f);
    _model->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, wobble));
    return;
  }
  _stunTime = 0.0f;
  const NavMeshAgent* agent = _agent.get();
  const float speed = agent ? agent->velocity().magnitude() : 0.0f;
  const float speedShare = _data._speedValue > 0.0f ? std::min(speed / _data._speedValue, 1.5f) : 0.0f;
  Walk(dt, speedShare);
  if (animator.GetBool(ZombieAnimator::AttackOf(_data._currentWeaponType))) {
    Strike(dt);
  } else {
    _strikeTime = -1.0f;
    _model->SetLocalRotation(Quaternion::Euler(6.0f * speedShare, 0.0f, 0.0f));
  }
}

void ZombieLook::Walk(float dt, float speedShare) {
  _stepPhase += dt * _data._gaitStepsPerSecond * 0.5f * kTwoPi * speedShare;
  if (_stepPhase > kTwoPi) _stepPhase -= kTwoPi;
  const float swing = std::sin(_stepPhase);
  const float bob = std::fabs(std::cos(_stepPhase)) * _data._gaitBobHeight * speedShare;
  _model->SetLocalPosition({0.0f, bob, 0.0f});
  _hipLeft->SetLocalRotation(Quaternion::Euler(kLegSwing * swing * speedShare, 0.0f, 0.0f));
  _hipRight->SetLocalRotation(Quaternion::Euler(-kLegSwing * swing * speedShare, 0.0f, 0.0f));
  const float sway = kArmSway * swing;
  _shoulderLeft->SetLocalRotation(Quaternion::Euler(-sway - 4.0f, 0.0f, 0.0f));
  _shoulderRight->SetLocalRotation(Quaternion::Euler(sway - 4.0f, 0.0f, 0.0f));
}

void ZombieLook::Strike(float dt) {
  _strikeTime = _strikeTime < 0.0f ? 0.0f : _strikeTime + dt;
  const float t = std::fmod(_strikeTime, kStrikeSwing);
  // Leans back raising the arms until the blow, lunges through it, then recovers.
  float lean, arms;
  if (t < kStrikeBlow) {
    const float windUp = Smooth(t / kStrikeBlow);
    lean = -0.3f * windUp;
    arms = -kStrikeArms * windUp;
  } else {
    const float lunge = Smooth((t - kStrikeBlow) / kStrikeLunge);
    const float recover = Smooth((t - kStrikeBlow - kStrikeLunge) / (kStrikeSwing - kStrikeBlow - kStrikeLunge));
    lean = (-0.3f + 1.3f * lunge) * (1.0f - recover);
    arms = (-kStrikeArms + (kStrikeArms + 20.0f) * lunge) * (1.0f - recover);
  }
  _model->SetLocalRotation(Quaternion::Euler(kStrikeLean * lean, 0.0f, 0.0f));
  _model->SetLocalPosition({0.0f, 0.0f, 0.25f * std::max(lean, 0.0f)});
  _shoulderLeft->SetLocalRotation(Quaternion::Euler(arms, 0.0f, 0.0f));
  _shoulderRight->SetLocalRotation(Quaternion::Euler(arms, 0.0f, 0.0f));
}

void ZombieLook::Fall(float dt) {
  Transform* blood = _blood.get();
  if (_fallTime < 0.0f) {
    _fallTime = 0.0f;
    _groundHeight = transform()->position().y;
    if (blood) {
      blood->gameObject()->SetActive(true);
      blood->SetLocalScale(Vector3::zero());
    }
  } else {
    _fallTime += dt;
  }
  const float fall = Smooth(_fallTime / kFallDuration);
  _model->SetLocalRotation(Quaternion::Euler(kFallAngle * fall, 0.0f, 0.0f));
  _model->SetLocalPosition({0.0f, 0.1f * fall, -0.2f * fall});
  if (!blood) return;
  const float spread = kBloodSize * Smooth(_fallTime / kBloodGrowth) / std::max(transform()->localScale().x, 0.01f);
  blood->SetLocalScale({spread, 1.0f, spread});
  // The pool stays on the ground while the body sinks through it.
  Vector3 at = transform()->position();
  at.y = _groundHeight + 0.02f;
  blood->SetPosition(at);
}
