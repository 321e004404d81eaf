#pragma once

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshPath.h"

class NavMeshAgent;
class NavMeshData;

// Moves a set of navigation agents over one mesh. Each agent added gets an index that stays
// valid until it is removed. The navigation system drives it once per frame.
class AgentSimulation {
 public:
  virtual ~AgentSimulation() = default;

  // Starts serving a new mesh (nullptr: none); every agent must have been removed.
  virtual void Reset(NavMeshData* mesh) = 0;
  // Places the agent on the mesh near `position`: its index, or -1 when off the mesh or full.
  virtual int Add(NavMeshAgent* agent, Vector3 position) = 0;
  virtual void Remove(int index) = 0;
  // The agent's speed, radius, stop flag or other settings changed.
  virtual void ApplySettings(int index) = 0;

  virtual bool SetDestination(int index, Vector3 destination) = 0;
  virtual void ResetPath(int index) = 0;
  virtual bool Warp(int index, Vector3 position) = 0;
  virtual void Move(int index, Vector3 offset) = 0;

  virtual Vector3 Position(int index) const = 0;
  virtual Vector3 Velocity(int index) const = 0;
  virtual bool HasPath(int index) const = 0;
  virtual bool PathPending(int index) const = 0;
  virtual NavMeshPathStatus PathStatus(int index) const = 0;
  virtual float RemainingDistance(int index) = 0;

  // Advances every agent by dt game seconds and writes their transforms.
  virtual void Step(float dt) = 0;
};
