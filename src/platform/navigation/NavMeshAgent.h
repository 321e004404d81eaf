#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshArea.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/object/Behaviour.h"

class AgentSimulation;

// How hard a crowd agent works to steer around other agents (velocity samples per frame).
enum class ObstacleAvoidanceType { None, Low, Medium, Good, High };

// How an agent finds its way.
enum class AgentSteering {
  // Its own path and avoidance of the agents around it (a Detour crowd agent).
  Crowd,
  // Shares one distance field with every agent heading for the same spot (within a unit) and
  // keeps apart from its neighbours through a grid: much cheaper per agent, for large hordes
  // chasing few targets. These agents keep clear of crowd agents, which do not see them; up to
  // 32 separate destinations are told apart; the path's remaining distance is string-pulled
  // along the field.
  FlowField,
};

// Moves its object over the navigation mesh towards a destination, keeping clear of walls and
// of other agents. While enabled it belongs to the navigation system, which moves it right after
// Update and writes its transform's position (and, with updateRotation, turns it about y towards
// where it walks). Moving the transform from outside places the agent there and it walks on to
// its destination; an agent enabled off the mesh joins it once put on it.
// Lengths are world units, speeds units per second, angles degrees.
class NavMeshAgent : public Behaviour {
 public:
  float speed() const { return _speed; }
  void SetSpeed(float speed);
  float acceleration() const { return _acceleration; }
  void SetAcceleration(float acceleration);
  float angularSpeed() const { return _angularSpeed; }  // degrees per second
  void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond < 0.0f ? 0.0f : degreesPerSecond; }
  // The agent stops this far (along its path) from the destination.
  float stoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float distance);
  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  // 0 (most important) .. 99; agents give way to those with a lower value (crowd agents by
  // steering away from others less or more eagerly, as Detour pushes every pair apart alike).
  int avoidancePriority() const { return _avoidancePriority; }
  void SetAvoidancePriority(int priority);
  ObstacleAvoidanceType obstacleAvoidanceType() const { return _obstacleAvoidanceType; }
  void SetObstacleAvoidanceType(ObstacleAvoidanceType type);
  int areaMask() const { return _areaMask; }
  void SetAreaMask(int mask);
  AgentSteering steering() const { return _steering; }
  // Moves the agent to the other kind of steering (it keeps its place and destination).
  void SetSteering(AgentSteering steering);
  bool updatePosition() const { return _updatePosition; }
  void SetUpdatePosition(bool update) { _updatePosition = update; }
  bool updateRotation() const { return _updateRotation; }
  void SetUpdateRotation(bool update) { _updateRotation = update; }

  // Asks for a path to the nearest mesh point to target. False when the agent is not on the
  // mesh or (crowd agents) no mesh point is near the target. Calling it every frame with a
  // target that moves little is cheap: the path end slides along instead of a new search.
  bool SetDestination(Vector3 target);
  Vector3 destination() const;
  // A stopped agent keeps its path but does not walk it (it slows down at its acceleration).
  bool isStopped() const { return _isStopped; }
  void SetStopped(bool stopped);
  // Drops the path; the agent slows to a halt.
  void ResetPath();
  // Puts the agent at the mesh point nearest to position (within its search box) and drops its
  // path. False, leaving the agent as it was, when no mesh is near.
  bool Warp(Vector3 position);
  // Moves straight by offset, sliding along walls, without a path.
  void Move(Vector3 offset);

  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  // Distance along the path to its end; 0 without a path. While a path is being searched, the
  // straight-line distance to the destination.
  float remainingDistance() const;
  Vector3 velocity() const;
  // Where the simulation has the agent (the transform follows it while updatePosition is set).
  Vector3 nextPosition() const;
  bool isOnNavMesh() const { return _simulation != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  friend class CrowdSimulation;
  friend class FlowFieldSimulation;

  // Settings changed: tell the simulation.
  void SettingsChanged();
  // Writes the simulated pose to the transform.
  void WritePose(Vector3 position, Vector3 velocity, float dt);
  // True when something other than the agent moved its transform since the last write.
  bool MovedExternally() const;

  float _speed = 3.5f;
  float _acceleration = 8.0f;
  float _angularSpeed = 120.0f;
  float _stoppingDistance = 0.0f;
  float _radius = 0.5f;
  float _height = 2.0f;
  int _avoidancePriority = 50;
  ObstacleAvoidanceType _obstacleAvoidanceType = ObstacleAvoidanceType::High;
  int _areaMask = NavMeshArea::kAllAreas;
  AgentSteering _steering = AgentSteering::Crowd;
  bool _updatePosition = true;
  bool _updateRotation = true;
  bool _isStopped = false;

  Vector3 _destination;
  bool _hasDestination = false;
  bool _warnedOffMesh = false;

  // Owned by the navigation system while the agent is enabled.
  AgentSimulation* _simulation = nullptr;
  int _simulationIndex = -1;
  int _registryIndex = -1;
  Vector3 _writtenPosition;
  Quaternion _writtenRotation{0.0f, 0.0f, 0.0f, 0.0f};
  float _facingYaw = 0.0f;
};
