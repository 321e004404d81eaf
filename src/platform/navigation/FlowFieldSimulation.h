#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/navigation/AgentDisc.h"
#include "platform/navigation/AgentGrid.h"
#include "platform/navigation/AgentSimulation.h"
#include "platform/navigation/FlowField.h"
#include "platform/navigation/NavPolyGraph.h"

class dtNavMeshQuery;
class dtQueryFilter;

// Agents that share paths: every agent heading for (nearly) the same point follows one flow
// field over the polygon graph, pulled straight through the next few portals, and agents keep
// apart by pushing out of each other's way through a uniform grid. Per agent and frame this is
// one grid look-up, a short string-pull and one constrained move on the mesh. Fields are
// recomputed when their goal enters another polygon, at most a few per frame. A step moves each
// agent from what everyone was at its start, so large crowds are split over a few worker threads
// with the same result as on one; poses are written afterwards, on the calling thread.
class FlowFieldSimulation : public AgentSimulation {
 public:
  FlowFieldSimulation();
  ~FlowFieldSimulation() override;

  void Reset(NavMeshData* mesh) override;
  // The mesh's tiles were rebuilt (obstacles): polygons and fields must be renewed.
  void MeshChanged() { _graphStale = true; }
  // Agents of another simulation that these keep clear of (those are not pushed back).
  void SetOtherAgents(const std::vector<AgentDisc>* others) { _others = others; }

  int Add(NavMeshAgent* agent, Vector3 position) override;
  void Remove(int index) override;
  void ApplySettings(int index) override;

  bool SetDestination(int index, Vector3 destination) override;
  void ResetPath(int index) override;
  bool Warp(int index, Vector3 position) override;
  void Move(int index, Vector3 offset) override;

  Vector3 Position(int index) const override { return _agents[static_cast<std::size_t>(index)].position; }
  Vector3 Velocity(int index) const override { return _agents[static_cast<std::size_t>(index)].velocity; }
  bool HasPath(int index) const override;
  bool PathPending(int index) const override;
  NavMeshPathStatus PathStatus(int index) const override;
  float RemainingDistance(int index) override;

  void Step(float dt) override;
  // Steps with at least this many agents run on worker threads, the first of them starting the
  // threads; below it, a step runs on the calling thread alone.
  void SetThreadingThreshold(int agentCount) { _threadingThreshold = agentCount; }

  int agentCount() const { return static_cast<int>(_active.size()); }
  int fieldCount() const;

 private:
  // On cache lines of its own: agents stepped on different threads share none.
  struct alignas(64) Agent {
    NavMeshAgent* agent = nullptr;
    Vector3 position;
    Vector3 velocity;
    uint32_t ref = 0;
    int poly = -1;
    Vector3 destination;
    bool hasDestination = false;
    bool arrived = false;
    int field = -1;
    int filter = 0;
    int activeSlot = -1;
    bool stepped = false;  // on the mesh in this step, so its pose is written
    bool posed = false;    // its pose was written in the step itself
    // The corner steered for, from step cornerStep on field version cornerVersion.
    Vector3 corner;
    bool cornerValid = false;
    bool cornerIsEnd = false;
    int cornerPoly = -1;
    uint64_t cornerStep = 0;
    uint32_t cornerVersion = 0;
    // Settings, copied when they change.
    float radius = 0.5f;
    float maxSpeed = 0.0f;
    float acceleration = 0.0f;
    float stoppingDistance = 0.0f;
    float giveWay = 1.0f;  // share of an overlap this agent moves out of
  };
  struct Field {
    FlowField flow;
    Vector3 wanted;    // the goal its agents ask for
    Vector3 lookedUp;  // `wanted` when its polygon was last looked up
    int filter = 0;
    int users = 0;
    uint64_t steeredStep = 0;
    int pendingPoly = -1;
    Vector3 pendingPoint;
    bool needsLookUp = true;
    bool needsCompute = true;
    bool active = false;
    uint32_t version = 0;  // counts recomputations
  };
  // What the neighbour searches read of each agent, by grid slot: a search reads runs of it.
  struct Neighbours {
    std::vector<float> x, z;
    std::vector<float> radius;
    std::vector<float> giveWay;
    // The part of the velocity into it given up: all for one standing still (stopped or
    // arrived) or belonging to another simulation.
    std::vector<float> yield;
    void Resize(std::size_t count);
    void Set(int slot, float px, float pz, float r, float give, float y);
  };

  void CopySettings(Agent& agent) const;
  int FilterFor(int areaMask);
  void JoinField(int index);
  void MoveGoal(Field& field, Vector3 destination);
  void LeaveField(int index);
  void RefreshGraph();
  void UpdateFields();
  bool Relocate(Agent& agent, dtNavMeshQuery& query);
  struct Portal {
    Vector3 left, right;
  };
  // The portals along the field from the agent's polygon, at most `capacity` - 1 of them, closed
  // by the destination (reachesEnd) or by the middle of the last one; returns the count.
  int CollectPortals(const Agent& agent, const FlowField& field, Portal* portals, int capacity, bool& reachesEnd) const;
  // String-pulls from start through the portals; writes up to maxCorners corners (skipping any
  // nearer than a tenth of a unit to the last) and returns their count. finished tells whether
  // the last corner written is the final point.
  static int Funnel(Vector3 start, const Portal* portals, int count, Vector3* corners, int maxCorners, bool& finished);
  // The first corner of the string-pulled path through the field; isEnd when it is the goal.
  bool Steer(const Agent& agent, const FlowField& field, Vector3& corner, bool& isEnd) const;
  // Whether the point lies over the polygon, seen from above.
  bool InsidePolygon(uint32_t ref, Vector3 point) const;
  void MoveOnMesh(Agent& agent, Vector3 target, dtNavMeshQuery& query);
  // Whether no other agent stands on the agent's destination.
  bool DestinationFree(const Agent& agent, int gridIndex) const;
  void FillGrid();
  // The velocity the agent wants: along the field, braking into its end.
  Vector3 SteeringVelocity(Agent& agent, int gridIndex, float dt, dtNavMeshQuery& query);
  // The push out of overlapping neighbours; takes out of `desired` the part walking into them.
  Vector3 KeepApart(const Agent& agent, int gridIndex, Vector3& desired) const;
  // Moves the agents in active slots [begin, end); touches nothing but those agents.
  void StepSlots(int begin, int end, float dt, dtNavMeshQuery& query);
  // Starts the worker threads once and points their queries at the current mesh; false when
  // the step is to run on the calling thread.
  bool PrepareWorkers();

  NavMeshData* _mesh = nullptr;
  NavPolyGraph _graph;
  bool _graphStale = false;
  std::vector<Agent> _agents;  // by index; free ones have no agent
  std::vector<int> _free;
  std::vector<int> _active;
  std::vector<Field> _fields;
  int _fieldCursor = 0;
  uint64_t _stepCount = 1;
  std::vector<dtQueryFilter> _filters;
  std::vector<int> _filterMasks;
  bool _warnedFieldsFull = false;

  AgentGrid _grid;
  Neighbours _neighbours;
  float _gridMaxRadius = 0.0f;
  const std::vector<AgentDisc>* _others = nullptr;
  std::vector<Portal> _pathPortals;
  std::vector<Vector3> _pathCorners;

  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };
  int _threadingThreshold = 256;
  // One per worker thread (part 1 on); the calling thread uses the mesh's own.
  std::vector<std::unique_ptr<dtNavMeshQuery, QueryDeleter>> _workerQueries;
};
