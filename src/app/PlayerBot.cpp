#include "app/PlayerBot.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/SceneLoaderScript.h"
#include "enemies/EnemiesController.h"
#include "level/LevelManager.h"
#include "level/LevelSampleScript.h"
#include "level_objects/DroppedItemsController.h"
#include "platform/math/Mathf.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "squad/MoveJoystick.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"

namespace {

// The finger pushes the handle this far out of its range: clearly steering, never dragging the
// joystick's background along.
constexpr float kReachOfRange = 0.8f;
// A new press lands within this many pixels of the middle of the joystick's area.
constexpr float kRestJitter = 24.0f;

// Directions weighed each frame (evenly around), how far ahead each is looked at, and the
// shortest free walk that makes a direction worth taking (world units).
constexpr int kDirections = 16;
constexpr float kLook = 3.0f;
constexpr float kMinFree = 0.75f;
// The weights of a direction's score: along the route, turning away from the last direction,
// the zombies' cost at the place it leads to, and a wall ahead.
constexpr float kGoalWeight = 1.0f;
constexpr float kTurnWeight = 0.15f;
constexpr float kThreatWeight = 2.0f;
constexpr float kWallWeight = 0.5f;
// Below this strength a squad counts as a quarter of a soldier: a dying squad is careful.
constexpr float kWeakestStrength = 0.25f;

// The squad is stuck when it moved less than kStuckDistance in kStuckSeconds of steering; it
// then walks a random way for kEscapeSeconds (frame-clock seconds, world units).
constexpr double kStuckSeconds = 1.0;
constexpr float kStuckDistance = 0.5f;
constexpr double kEscapeSeconds = 0.7;

Vector2 Ground(Vector3 v) { return {v.x, v.z}; }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

PlayerBot::PlayerBot(Engine& engine, uint64_t seed) : _engine(engine), _random(seed) {}

void PlayerBot::Finish(std::string reason) {
  if (_finish.empty()) _finish = std::move(reason);
}

void PlayerBot::Feed(uint64_t) {
  const double clock = Time::unscaledTime();
  _finger.Update(Time::unscaledDeltaTime());
  WatchProgress(clock);
  if (_stall.Stalled(clock)) Finish("stalled: nothing moved the run on for a minute");
  if (_finger.tapping()) return;
  if (AnswerPanels(clock)) return;
  LevelSampleScript* level = LevelInPlay();
  if (level && FindJoystick()) {
    _idleSince = -1.0;
    Play(*level, clock);
    return;
  }
  _finger.Lift();
  _lastDirection = {};
  WaitIdle(clock);
}

void PlayerBot::WatchProgress(double clock) {
  const int scene = _engine.scenes().activeSceneBuildIndex();
  const EnemiesController* registry = EnemiesController::Instance;
  const int kills = registry ? registry->KilledEnemiesAmount() : 0;
  const LevelManager* manager = LevelManager::Instance;
  const LevelSampleScript* level = manager ? manager->Level() : nullptr;
  const int stage = level ? level->GetCurrenScenarioStage() : -1;
  const PlayerControllerScript* squad = PlayerControllerScript::Instance;
  const int squadLevel = squad ? squad->PlayerArmyLevel() : 0;
  if (scene != _seenScene || kills != _seenKills || stage != _seenStage || squadLevel != _seenSquadLevel)
    _stall.Progress(clock);
  _seenScene = scene;
  _seenKills = kills;
  _seenStage = stage;
  _seenSquadLevel = squadLevel;
}

bool PlayerBot::AnswerPanels(double clock) {
  const UiTappableButton* chosen = _answers.Choose(_engine.ui().TappableButtons());
  if (!chosen) return false;
  _finger.Tap(chosen->center);
  _lastDirection = {};
  ++_taps;
  _idleSince = -1.0;
  _stall.Progress(clock);
  return true;
}

bool PlayerBot::JoystickAt(Vector2 screen) {
  const MoveJoystick* joystick = MoveJoystick::Instance;
  return joystick && _engine.ui().Raycast(screen) == joystick->gameObject();
}

LevelSampleScript* PlayerBot::LevelInPlay() const {
  const LevelManager* manager = LevelManager::Instance;
  LevelSampleScript* level = manager ? manager->Level() : nullptr;
  const GameManager* game = GameManager::Instance;
  const PlayerControllerScript* squad = PlayerControllerScript::Instance;
  const SceneLoaderScript* loader = SceneLoaderScript::Instance;
  if (!level || !game || !squad || game->IsPaused() || game->LevelIsEnd() || squad->PlayerCrowdValue() <= 0 ||
      (loader && loader->IsShown()))
    return nullptr;
  return level;
}

bool PlayerBot::FindJoystick() {
  const MoveJoystick* joystick = MoveJoystick::Instance;
  const RectTransform* area = joystick ? joystick->GetComponent<RectTransform>() : nullptr;
  if (!area) return false;
  // The thumb rests in the middle of the joystick's area; the joystick must be what a press
  // there reaches (no panel over it, its canvas taking input).
  const UiRect rect = area->screenRect();
  if (rect.width <= 0.0f || rect.height <= 0.0f || !JoystickAt(rect.center())) return false;
  const Canvas* canvas = area->canvas();
  _reach = joystick->handleRange() * (canvas ? canvas->scaleFactor() : 1.0f) * kReachOfRange;
  if (!_finger.holding()) _rest = rect.center();
  return true;
}

PlayerBot::Squad PlayerBot::LookAtSquad() const {
  Squad squad;
  squad.controller = PlayerControllerScript::Instance;
  squad.root = squad.controller->transform()->position();
  for (const Ref<PlayerUnitScript>& ref : squad.controller->PlayerArmy()) {
    const PlayerUnitScript* unit = ref.get();
    if (!unit || unit->WasKilled()) continue;
    squad.alive += 1;
    const float most = unit->HealthValue();
    if (most > 0.0f) squad.strength += Mathf::Clamp01((most - unit->ReceivedDamageValue()) / most);
  }
  return squad;
}

void PlayerBot::Play(LevelSampleScript& level, double clock) {
  if (!_level.Is(&level)) {
    _level = &level;
    _goals.Reset(Time::time());
    _navigator.Invalidate();
    _goalId = 0;
  }
  const Squad squad = LookAtSquad();
  _threat.Observe(EnemiesController::Instance);
  const float danger = _threat.PressureAt(Ground(squad.root), kPressureRadius) /
                       (kZombiesPerSoldier * std::max(squad.strength, kWeakestStrength));
  const BotGoals::Goal goal = _goals.Choose(level, DroppedItemsController::Instance, squad.root, _threat, danger,
                                            squad.controller->IsNeedHealing(), Time::time(), Time::deltaTime());
  if (goal.id != _goalId) {
    _goalId = goal.id;
    _stall.NewGoal();
    _navigator.Invalidate();
  }
  const Vector2 route = _navigator.RouteDirection(squad.root, goal.point, goal.arrival, Time::time());
  _stall.Distance(_navigator.RemainingDistance(squad.root, goal.point), clock);
  Steer(Unstick(squad, ChooseDirection(squad, route, danger), clock));
}

Vector2 PlayerBot::ChooseDirection(const Squad& squad, Vector2 route, float danger) {
  const Vector2 at = Ground(squad.root);
  // Standing still is weighed too: it wins when nothing pulls the squad anywhere.
  Vector2 best;
  float bestScore = -kThreatWeight * _threat.CostAt(at, danger);
  for (int k = 0; k <= kDirections; ++k) {
    const float angle = static_cast<float>(k) * (2.0f * Mathf::PI / kDirections);
    const Vector2 candidate = k < kDirections ? Vector2{std::cos(angle), std::sin(angle)} : route;
    if (candidate.sqrMagnitude() == 0.0f) continue;
    const float free = BotNavigator::FreeDistance(squad.root, candidate, kLook);
    if (free < kMinFree) continue;
    const float turn = _lastDirection.sqrMagnitude() > 0.0f ? 1.0f - Dot(candidate, _lastDirection) : 0.0f;
    const float score = kGoalWeight * Dot(candidate, route) - kTurnWeight * turn -
                        kThreatWeight * _threat.CostAt(at + candidate * free, danger) -
                        kWallWeight * (1.0f - free / kLook);
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

Vector2 PlayerBot::Unstick(const Squad& squad, Vector2 wanted, double clock) {
  if (clock < _escapeUntil) return _escape;
  // Measured from the first frame of steering on: standing still is not being stuck.
  if (wanted.sqrMagnitude() == 0.0f || _lastDirection.sqrMagnitude() == 0.0f) {
    _stuckCheckAt = clock;
    _stuckCheckPosition = squad.root;
    return wanted;
  }
  if (clock - _stuckCheckAt < kStuckSeconds) return wanted;
  const float moved = (Ground(squad.root) - Ground(_stuckCheckPosition)).magnitude();
  _stuckCheckAt = clock;
  _stuckCheckPosition = squad.root;
  if (moved >= kStuckDistance) return wanted;
  const float angle = _random.Range(0.0f, 2.0f * Mathf::PI);
  _escape = {std::cos(angle), std::sin(angle)};
  _escapeUntil = clock + kEscapeSeconds;
  _navigator.Invalidate();
  return _escape;
}

void PlayerBot::Steer(Vector2 direction) {
  if (direction.sqrMagnitude() == 0.0f) {
    _finger.Lift();
    _lastDirection = {};
    return;
  }
  // The joystick's axes are the ground's: right is +x, up the screen is +z.
  if (!_finger.holding())
    _rest = _rest + Vector2{_random.Range(-kRestJitter, kRestJitter), _random.Range(-kRestJitter, kRestJitter)};
  _finger.Steer(_rest, direction, _reach);
  _lastDirection = direction;
}

void PlayerBot::WaitIdle(double clock) {
  const SceneLoaderScript* loader = SceneLoaderScript::Instance;
  const GameManager* game = GameManager::Instance;
  const bool levelOver = LevelManager::Instance && game && game->LevelIsEnd();
  const bool lobby = _engine.scenes().activeSceneBuildIndex() == SceneLoaderScript::kLobbyScene;
  if ((loader && loader->IsShown()) || !(levelOver || lobby)) {
    _idleSince = -1.0;
    return;
  }
  if (_idleSince < 0.0) _idleSince = clock;
  if (clock - _idleSince >= kIdleSeconds) Finish(levelOver ? "level over" : "no way on from the lobby");
}
