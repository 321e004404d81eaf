#pragma once

#include <cstdint>
#include <vector>

#include "platform/navigation/AgentDisc.h"
#include "platform/navigation/AgentSimulation.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

// Agents as Detour crowd agents: each walks its own path corridor, steers around the agents
// near it by velocity sampling and is pushed apart from them. The crowd reaches its destination
// along the path and stops within the agent's stopping distance.
class CrowdSimulation : public AgentSimulation {
 public:
  CrowdSimulation();
  ~CrowdSimulation() override;

  void Reset(NavMeshData* mesh) override;
  int Add(NavMeshAgent* agent, Vector3 position) override;
  void Remove(int index) override;
  void ApplySettings(int index) override;

  bool SetDestination(int index, Vector3 destination) override;
  void ResetPath(int index) override;
  bool Warp(int index, Vector3 position) override;
  void Move(int index, Vector3 offset) override;

  Vector3 Position(int index) const override;
  Vector3 Velocity(int index) const override;
  bool HasPath(int index) const override;
  bool PathPending(int index) const override;
  NavMeshPathStatus PathStatus(int index) const override;
  float RemainingDistance(int index) override;

  void Step(float dt) override;

  int agentCount() const { return static_cast<int>(_active.size()); }
  // Appends where every crowd agent stands, for others to keep clear of.
  void CollectDiscs(std::vector<AgentDisc>& out) const;

 private:
  static constexpr float kNoLimit = 1e30f;

  struct Record {
    NavMeshAgent* agent = nullptr;
    Vector3 requested;  // the destination last asked for
    bool hasRequest = false;
    bool arrived = false;         // within the stopping distance of the path end: holds still
    float speedLimit = kNoLimit;  // braking towards the stopping distance
    float appliedMaxSpeed = -1.0f;
    float slid = 0.0f;  // how far the path end slid since the last search
    float remaining = 0.0f;
    uint64_t remainingStep = 0;  // the step `remaining` was measured in
    int activeSlot = -1;
  };

  void FillParams(const NavMeshAgent& agent, const Record& record, dtCrowdAgentParams& params);
  int FilterFor(int areaMask);
  bool RequestPath(int index, Vector3 destination);
  // Distance along the corners to the path end, or -1 when the end is beyond the corners held.
  static float DistanceToEnd(const dtCrowdAgent& agent);
  // Whether no neighbour stands where the agent would stand at its path end (two agents moved
  // onto one point could not be told apart again).
  bool EndIsFree(const dtCrowdAgent& agent, const float* end);
  void UpdateArrival(int index, Record& record);

  NavMeshData* _mesh = nullptr;
  dtCrowd* _crowd = nullptr;
  std::vector<Record> _records;  // by crowd index
  std::vector<int> _active;      // crowd indices in use
  int _filterMasks[16] = {};
  int _filterCount = 0;
  uint64_t _stepCount = 1;
};
