/*
 * Builds a zombie's visible parts as child objects, then poses the body by swapping the figure's
 * meshes and moving the model's local transform. Attach wires the component to those parts; after
 * that LateUpdateConcurrently reads the animator's flags in the order death, stun, attack and
 * picks the pose. For a dead zombie it returns false, which hands the frame to LateUpdate and so
 * to Fall. Separate timers carry the strike, the stun and the fall from frame to frame, and
 * OnEnable resets them so that a zombie switched on again starts upright.
 */
#include "enemies/ZombieLook.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyUnitScript.h"
#include "enemies/ZombieFigure.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kWalkLean = 6.0f;       // degrees forward at full speed
constexpr float kStrikeLean = 28.0f;    // degrees forward at the blow
constexpr float kStrikeReach = 0.25f;   // units the body lunges forward
constexpr float kStrikeBlow = 0.4165f;  // seconds into the swing when the blow lands
constexpr float kStrikeLunge = 0.15f;   // seconds the lunge takes after the blow
// Seconds in one whole swing. Wind-up and lunge take 0.4165 + 0.15, which leaves 0.5675 seconds
// for the recovery.
constexpr float kStrikeSwing = 1.134f;
constexpr float kStunWobble = 14.0f;
constexpr float kFallDuration = 0.45f;
// Degrees about the right axis, with the opposite sign to the walk and strike leans, so the body
// goes over backwards.
constexpr float kFallAngle = -82.0f;
constexpr float kBloodGrowth = 1.4f;  // seconds for the pool to spread
constexpr float kBloodSize = 1.5f;    // its diameter, world units
const Color kBloodColor{0.33f, 0.02f, 0.02f, 0.85f};
const Color kShadowColor{0.0f, 0.0f, 0.0f, 0.35f};

// Eases in and out over 0..1.
float Smooth(float t) {
  // Callers rely on the clamp: Strike's recovery share is negative until the lunge ends and must
  // count as 0, and Fall's share keeps growing past 1 and must stay at 1. In between, 0.25 gives
  // 0.15625 and 0.5 gives 0.5.
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

ZombieLook* ZombieLook::Attach(GameObject* zombie, const EnemyUnitData& data, const std::string& templateKey) {
  const ZombieFigure& figure = ZombieFigure::For(templateKey, data);
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(zombie->transform(), false);
  auto* renderer = model->AddComponent<MeshRenderer>(figure.Walk(0), Material::Opaque(Color::white()));

  GameObject* shadow = GameObject::Create("Shadow");
  shadow->transform()->SetParent(zombie->transform(), false);
  shadow->transform()->SetLocalPosition({0.0f, 0.015f, 0.0f});
  shadow->transform()->SetLocalScale({1.1f, 1.0f, 1.1f});
  shadow->AddComponent<MeshRenderer>(PrimitiveType::SoftDisc, Material::Transparent(kShadowColor));

  GameObject* blood = GameObject::Create("Blood");
  blood->transform()->SetParent(zombie->transform(), false);
  blood->AddComponent<MeshRenderer>(PrimitiveType::SoftDisc, Material::Transparent(kBloodColor));
  blood->SetActive(false);

  auto* look = zombie->AddComponent<ZombieLook>();
  look->_data = data;
  // Just the address is kept, so the figure must outlive the look.
  look->_figure = &figure;
  look->_model = model->transform();
  look->_renderer = renderer;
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

// Scaling by the animator's speed keeps the poses in step with it: at speed 0 the delta is 0 and
// the timers hold still.
float ZombieLook::PoseDelta(const EnemyUnitScript& zombie) { return Time::deltaTime() * zombie.Animator().speed(); }

bool ZombieLook::LateUpdateConcurrently() {
  const EnemyUnitScript* zombie = _zombie.get();
  Transform* model = _model.get();
  MeshRenderer* renderer = _renderer.get();
  if (!zombie || !model || !renderer) return true;
  const ZombieAnimator& animator = zombie->Animator();
  // Death is tested first, so a zombie killed while stunned or in mid-swing starts to fall at
  // once.
  if (animator.GetBool(ZombieAnimator::Death)) return false;
  const float dt = PoseDelta(*zombie);
  // A stun leaves _strikeTime alone, so an attack flag still set afterwards resumes the swing
  // where it stopped. The sway runs at 9 radians a second, about 0.7 seconds from side to side and
  // back.
  if (animator.GetBool(ZombieAnimator::StunBool)) {
    _stunTime += dt;
    ShowPose(*renderer, _figure->Walk(0));
    model->SetLocalRotation(Quaternion::AngleAxis(kStunWobble * std::sin(_stunTime * 9.0f), Vector3::forward()));
    return true;
  }
  _stunTime = 0.0f;
  if (animator.GetBool(ZombieAnimator::AttackOf(_data._currentWeaponType))) {
    Strike(*model, *renderer, dt);
    return true;
  }
  _strikeTime = -1.0f;
  const NavMeshAgent* agent = _agent.get();
  const float speed = agent ? agent->velocity().magnitude() : 0.0f;
  // The share is real speed over configured speed: 3 over 2 gives 1.5, the cap. A configured speed
  // of 0 gives 0 instead of a division by zero.
  Walk(*model, *renderer, dt, _data._speedValue > 0.0f ? std::min(speed / _data._speedValue, 1.5f) : 0.0f);
  return true;
}

void ZombieLook::LateUpdate() {
  // Handed back by the concurrent pose for a dead zombie.
  const EnemyUnitScript* zombie = _zombie.get();
  Transform* model = _model.get();
  MeshRenderer* renderer = _renderer.get();
  if (zombie && model && renderer) Fall(*model, *renderer, PoseDelta(*zombie));
}

void ZombieLook::ShowPose(MeshRenderer& renderer, const std::shared_ptr<Mesh>& pose) {
  // Most frames keep the pose: no reference count traffic for those.
  if (renderer.mesh != pose) renderer.mesh = pose;
}

void ZombieLook::Walk(Transform& model, MeshRenderer& renderer, float dt, float speedShare) {
  // Two steps per cycle of the figure's walk frames.
  _stepPhase += dt * _data._gaitStepsPerSecond * 0.5f * kTwoPi * speedShare;
  if (_stepPhase >= kTwoPi) _stepPhase -= kTwoPi;
  // The phase maps evenly onto the walk frames, so half a cycle lands on the middle one; the
  // modulo keeps the index in range if the phase is still a full cycle or more. Below a share of
  // 0.05 the standing frame is shown.
  const int frame = speedShare > 0.05f
                        ? static_cast<int>(_stepPhase / kTwoPi * ZombieFigure::kWalkFrames) % ZombieFigure::kWalkFrames
                        : 0;
  ShowPose(renderer, _figure->Walk(frame));
  // The absolute cosine peaks twice per cycle, which gives one bob for each step.
  const float bob = std::fabs(std::cos(_stepPhase)) * _data._gaitBobHeight * std::min(speedShare, 1.0f);
  model.SetLocalPosition({0.0f, bob, 0.0f});
  model.SetLocalRotation(Quaternion::AngleAxis(kWalkLean * std::min(speedShare, 1.0f), Vector3::right()));
}

void ZombieLook::Strike(Transform& model, MeshRenderer& renderer, float dt) {
  // The first call starts at exactly 0 without adding the delta. The timer then grows across
  // repeated swings, and the modulo below finds the place within the current one.
  _strikeTime = _strikeTime < 0.0f ? 0.0f : _strikeTime + dt;
  const float t = std::fmod(_strikeTime, kStrikeSwing);
  // Leans back raising the arms until the blow, lunges through it, then recovers.
  float lean, arms;
  if (t < kStrikeBlow) {
    const float windUp = Smooth(t / kStrikeBlow);
    lean = -0.3f * windUp;
    arms = ZombieFigure::kStrikeArms[0] * windUp;
  } else {
    const float lunge = Smooth((t - kStrikeBlow) / kStrikeLunge);
    const float recover = Smooth((t - kStrikeBlow - kStrikeLunge) / (kStrikeSwing - kStrikeBlow - kStrikeLunge));
    // At the blow the lean is -0.3, or 8.4 degrees back; 0.15 seconds later it is 1, or 28 degrees
    // forward. The recovery factor then brings it to 0, so the next swing begins without a jump.
    lean = (-0.3f + 1.3f * lunge) * (1.0f - recover);
    arms = (ZombieFigure::kStrikeArms[0] + (ZombieFigure::kStrikeArms[2] - ZombieFigure::kStrikeArms[0]) * lunge) *
           (1.0f - recover);
  }
  // Finds the strike frame whose arm angle is nearest to the wanted one; on a tie the earlier
  // frame stays.
  int frame = 0;
  for (int i = 1; i < ZombieFigure::kStrikeFrames; ++i)
    if (std::fabs(ZombieFigure::kStrikeArms[i] - arms) < std::fabs(ZombieFigure::kStrikeArms[frame] - arms)) frame = i;
  ShowPose(renderer, std::fabs(arms) < 8.0f ? _figure->Walk(0) : _figure->Strike(frame));
  model.SetLocalRotation(Quaternion::AngleAxis(kStrikeLean * lean, Vector3::right()));
  model.SetLocalPosition({0.0f, 0.0f, kStrikeReach * std::max(lean, 0.0f)});
}

void ZombieLook::Fall(Transform& model, MeshRenderer& renderer, float dt) {
  Transform* blood = _blood.get();
  if (_fallTime < 0.0f) {
    _fallTime = 0.0f;
    // Taken on the first call, before the body sinks, because the pool is held at this height
    // later.
    _groundHeight = transform()->position().y;
    ShowPose(renderer, _figure->Strike(0));
    if (blood) {
      blood->gameObject()->SetActive(true);
      blood->SetLocalScale(Vector3::zero());
    }
  } else {
    _fallTime += dt;
  }
  const float fall = Smooth(_fallTime / kFallDuration);
  model.SetLocalRotation(Quaternion::AngleAxis(kFallAngle * fall, Vector3::right()));
  model.SetLocalPosition({0.0f, 0.1f * fall, -0.2f * fall});
  if (!blood) return;
  // The pool is a child of the zombie, so its size is divided by the zombie's scale: at scale 2
  // the final local size is 0.75, which is 1.5 in the world. The floor of 0.01 avoids a division
  // by zero.
  const float spread = kBloodSize * Smooth(_fallTime / kBloodGrowth) / std::max(transform()->localScale().x, 0.01f);
  blood->SetLocalScale({spread, 1.0f, spread});
  // The pool stays on the ground while the body sinks through it.
  Vector3 at = transform()->position();
  at.y = _groundHeight + 0.02f;
  blood->SetPosition(at);
}
