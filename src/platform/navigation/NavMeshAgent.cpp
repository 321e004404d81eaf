/*
 * Keeps an agent's settings and destination and mirrors them into the simulation that holds it, if
 * there is one. Setters store the value first and then have the simulation apply it by index; with
 * no simulation the value just stays in its field. Enabling and disabling go through the
 * NavigationSystem. Poses come back through WritePose, which remembers what it wrote so that later
 * changes to the transform from outside can be told apart.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/AgentSimulation.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace {

// Below this speed an agent keeps facing where it faced.
constexpr float kTurnSpeedSqr = 0.01f;
// A transform further than this from where the agent last put it was moved from outside.
constexpr float kExternalMoveSqr = 1e-6f;

}  // namespace

void NavMeshAgent::SetSpeed(float speed) {
  // Clamped before the comparison: -3 on an agent of speed 0 becomes 0 and returns without
  // reaching the simulation.
  speed = std::max(speed, 0.0f);
  if (speed == _speed) return;
  _speed = speed;
  SettingsChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  acceleration = std::max(acceleration, 0.0f);
  if (acceleration == _acceleration) return;
  _acceleration = acceleration;
  SettingsChanged();
}

void NavMeshAgent::SetStoppingDistance(float distance) {
  distance = std::max(distance, 0.0f);
  if (distance == _stoppingDistance) return;
  _stoppingDistance = distance;
  SettingsChanged();
}

void NavMeshAgent::SetRadius(float radius) {
  radius = std::max(radius, 0.01f);
  if (radius == _radius) return;
  _radius = radius;
  SettingsChanged();
}

void NavMeshAgent::SetHeight(float height) {
  height = std::max(height, 0.01f);
  if (height == _height) return;
  _height = height;
  SettingsChanged();
}

void NavMeshAgent::SetAvoidancePriority(int priority) {
  priority = std::clamp(priority, 0, 99);
  if (priority == _avoidancePriority) return;
  _avoidancePriority = priority;
  SettingsChanged();
}

void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidanceType type) {
  if (type == _obstacleAvoidanceType) return;
  _obstacleAvoidanceType = type;
  SettingsChanged();
}

void NavMeshAgent::SetAreaMask(int mask) {
  if (mask == _areaMask) return;
  _areaMask = mask;
  SettingsChanged();
}

// Stopping leaves the destination in place, unlike ResetPath.
void NavMeshAgent::SetStopped(bool stopped) {
  if (stopped == _isStopped) return;
  _isStopped = stopped;
  SettingsChanged();
}

void NavMeshAgent::SetSteering(AgentSteering steering) {
  if (steering == _steering) return;
  _steering = steering;
  // Goes to the system rather than to SettingsChanged, so it takes effect without a simulation
  // too; _steering is already the new value by then.
  if (NavigationSystem* system = NavigationSystem::Current()) system->ChangeSteering(this);
}

void NavMeshAgent::SettingsChanged() {
  if (_simulation) _simulation->ApplySettings(_simulationIndex);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  // Stored before the simulation is checked, so destination() reports the target even when this
  // returns false.
  _destination = target;
  _hasDestination = true;
  if (!_simulation) {
    // Warns once per enabling; a call while inactive does not use the warning up.
    if (!_warnedOffMesh && isActiveAndEnabled()) {
      _warnedOffMesh = true;
      Debug::Logf(Debug::Level::Warning, "navigation: agent '", gameObject()->name(),
                  "' is not on the navigation mesh and cannot walk to a destination");
    }
    return false;
  }
  return _simulation->SetDestination(_simulationIndex, target);
}

Vector3 NavMeshAgent::destination() const {
  if (_hasDestination) return _destination;
  return nextPosition();
}

void NavMeshAgent::ResetPath() {
  _hasDestination = false;
  if (_simulation) _simulation->ResetPath(_simulationIndex);
}

bool NavMeshAgent::Warp(Vector3 position) {
  if (!isActiveAndEnabled()) return false;
  NavigationSystem* system = NavigationSystem::Current();
  if (!system) return false;
  // Asks the system, not the simulation, so an agent that has no simulation can be warped as well.
  return system->WarpAgent(this, position);
}

void NavMeshAgent::Move(Vector3 offset) {
  if (!_simulation) return;
  _simulation->Move(_simulationIndex, offset);
  if (_updatePosition) {
    transform()->SetPosition(_simulation->Position(_simulationIndex));
    // Read back rather than copied, so MovedExternally compares two values reported by the
    // transform itself.
    _writtenPosition = transform()->position();
  }
}

bool NavMeshAgent::hasPath() const { return _simulation && _simulation->HasPath(_simulationIndex); }

bool NavMeshAgent::pathPending() const { return _simulation && _simulation->PathPending(_simulationIndex); }

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  return _simulation ? _simulation->PathStatus(_simulationIndex) : NavMeshPathStatus::Invalid;
}

// Without a simulation this is 0, so 0 alone does not prove arrival.
float NavMeshAgent::remainingDistance() const {
  return _simulation ? _simulation->RemainingDistance(_simulationIndex) : 0.0f;
}

Vector3 NavMeshAgent::velocity() const { return _simulation ? _simulation->Velocity(_simulationIndex) : Vector3{}; }

Vector3 NavMeshAgent::nextPosition() const {
  if (_simulation) return _simulation->Position(_simulationIndex);
  return gameObject() ? gameObject()->transform()->position() : Vector3{};
}

void NavMeshAgent::OnEnable() {
  _warnedOffMesh = false;
  if (NavigationSystem* system = NavigationSystem::Current()) system->AddAgent(this);
}

void NavMeshAgent::OnDisable() {
  if (NavigationSystem* system = NavigationSystem::Current()) system->RemoveAgent(this);
}

void NavMeshAgent::WritePose(Vector3 position, Vector3 velocity, float dt) {
  if (!_updatePosition && !_updateRotation) return;
  Transform* t = transform();
  if (_updatePosition) {
    t->SetPosition(position);
    _writtenPosition = t->position();
  }
  // Compares squared horizontal speed: 0.01 means 0.1 units per second, and vertical motion does
  // not count.
  if (!_updateRotation || velocity.x * velocity.x + velocity.z * velocity.z <= kTurnSpeedSqr) return;
  // Turn about y only, as an upright walker does; the facing is re-read when something else
  // turned the transform.
  const Quaternion current = t->rotation();
  if (!(current == _writtenRotation)) {
    const Vector3 forward = current * Vector3::forward();
    // Yaw is measured from +z towards +x: forward (1, 0, 0) gives 90 degrees.
    _facingYaw = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
  }
  const float wanted = std::atan2(velocity.x, velocity.z) * Mathf::Rad2Deg;
  const float turn = Mathf::DeltaAngle(_facingYaw, wanted);
  // The second test matters when something else tilted the transform: the yaw may already match,
  // yet the upright rotation must be written again.
  if (std::fabs(turn) < 1e-3f && current == _writtenRotation) return;
  const float step = _angularSpeed * dt;
  // At most one step per call, the short way round: facing 170, wanting -170, the turn is 20; at
  // 120 degrees per second and dt 0.02 the yaw becomes 172.4.
  _facingYaw += std::clamp(turn, -step, step);
  const float half = _facingYaw * Mathf::Deg2Rad * 0.5f;
  // A quaternion about y holds the sine and cosine of half the angle, hence the halving above.
  t->SetRotation({0.0f, std::sin(half), 0.0f, std::cos(half)});
  _writtenRotation = t->rotation();
}

bool NavMeshAgent::MovedExternally() const {
  // Squared distance, so the tolerance is 0.001 units; a shift of 0.0005 gives 2.5e-7 and is
  // ignored.
  return (transform()->position() - _writtenPosition).sqrMagnitude() > kExternalMoveSqr;
}
